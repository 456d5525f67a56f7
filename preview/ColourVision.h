#pragma once

#include "Readability.h"
#include "Skin.h"

#include <QImage>
#include <QRgb>
#include <QString>
#include <optional>
#include <span>
#include <vector>

// How people with a colour-vision deficiency see a picture: the simulation of
// Machado, Oliveira and Fernandes (2009) at full severity, applied in linear
// light, and a plain greyscale of the same luminance. Greys stay grey in every view.

enum class ColourView { Normal, Protanopia, Deuteranopia, Tritanopia, Greyscale };
inline constexpr int ColourViewCount = 5;

// The word that names a view on the command line ("normal", "protanopia", ...).
QString colourViewName(ColourView view);
std::optional<ColourView> colourViewNamed(const QString& name);

QRgb simulateColour(QRgb colour, ColourView view);
// The picture as 24-bit RGB, every pixel seen through the view.
QImage simulateView(const QImage& picture, ColourView view);
// Every element and colour of the skin seen through the view.
Skin simulateSkin(const Skin& skin, ColourView view);

// The readability table of the skin with each pair's worst ratios the worst
// among the four simulated views, so a pair that reads only for typical
// colour vision shows it.
std::vector<PairReadability> simulatedReadability(const Skin& skin,
                                                  std::span<const ReadabilityPair> pairs);
std::vector<PairReadability> simulatedReadability(const Skin& skin);
