#include "Commands.h"

#include "ColourVision.h"
#include "Readability.h"
#include "StripLayout.h"

#include <cstdio>

namespace {

QString hexColour(SkinColour c)
{
    return QStringLiteral("#%1%2%3")
        .arg(skinRed(c), 2, 16, QLatin1Char('0'))
        .arg(skinGreen(c), 2, 16, QLatin1Char('0'))
        .arg(skinBlue(c), 2, 16, QLatin1Char('0'));
}

QString fixedName(QRgb c)
{
    switch (c & 0xFFFFFFu) {
    case 0x000000u:
        return QStringLiteral("black");
    case 0x0000FFu:
        return QStringLiteral("blue");
    case 0xFFFFFFu:
        return QStringLiteral("white");
    }
    return QStringLiteral("fixed");
}

// The text's or mark's name and value, and the name of what it is drawn over.
QString inkName(const PairReadability& row)
{
    return row.fixedInk ? fixedName(*row.fixedInk)
                        : QString::fromLatin1(colourPlace(row.colour).name);
}

QString inkValue(const Skin& skin, const PairReadability& row)
{
    return row.fixedInk ? hexColour(skinColourFromQRgb(*row.fixedInk))
                        : hexColour(skin.colour(row.colour));
}

QString groundName(const PairReadability& row)
{
    switch (row.ground) {
    case GroundKind::Element:
        return QString::fromLatin1(elementPlace(row.element).name);
    case GroundKind::SkinColour:
        return QString::fromLatin1(colourPlace(row.groundColour).name);
    case GroundKind::Fixed:
        return fixedName(row.fixedGround);
    }
    return {};
}

void printTable(const Skin& skin, const std::vector<PairReadability>& table,
                const std::vector<PairReadability>& simulated, double bound)
{
    std::printf("%-12s %-8s %-9s %9s %7s %9s  %s\n", "colour", "value", "on", "worst 10%", "median",
                "simulated", "marks");
    for (std::size_t i = 0; i < table.size(); ++i) {
        const PairReadability& row = table[i];
        const double seen = simulated[i].ratio.worstDecile;
        QString marks;
        if (row.ratio.worstDecile < LargeTextContrast) marks += QStringLiteral(" <3:1");
        if (row.ratio.worstDecile < BodyTextContrast) marks += QStringLiteral(" <4.5:1");
        if (row.ratio.worstDecile < bound && bound != LargeTextContrast &&
            bound != BodyTextContrast)
            marks += QStringLiteral(" <%1:1").arg(bound);
        // Reads for typical colour vision only: a warning, not a failure.
        if (row.ratio.worstDecile >= BodyTextContrast && seen < BodyTextContrast)
            marks += QStringLiteral(" simulated<4.5:1");
        std::printf("%-12s %-8s %-9s %9.2f %7.2f %9.2f %s\n", qPrintable(inkName(row)),
                    qPrintable(inkValue(skin, row)), qPrintable(groundName(row)),
                    row.ratio.worstDecile, row.ratio.median, seen, qPrintable(marks));
    }
}

} // namespace

QString pairName(const PairReadability& pair)
{
    return inkName(pair) + QStringLiteral(" on ") + groundName(pair);
}

int checkCommand(const Arguments& args)
{
    double bound = LargeTextContrast;
    if (args.has("--min")) {
        bool ok = false;
        bound = args.value("--min").toDouble(&ok);
        if (!ok || bound < 1 || bound > 21)
            throw UsageError(QStringLiteral("--min takes a contrast ratio from 1 to 21, not '%1'")
                                 .arg(args.value("--min"))
                                 .toStdString());
    }
    const Skin skin = readSkinFile(args.operands.at(0));
    const std::vector<PairReadability> table = checkReadability(skin);
    printTable(skin, table, simulatedReadability(skin), bound);
    int under = 0;
    for (const PairReadability& row : table)
        under += row.ratio.worstDecile < bound ? 1 : 0;
    if (under > 0) {
        std::printf("%d of %d pairs read worse than %g:1\n", under, int(table.size()), bound);
        return 1;
    }
    std::printf("every pair reads at %g:1 or better\n", bound);
    return 0;
}
