/*
 * Measures how well a skin's texts, marks and highlights stand out from what they are drawn over,
 * prints one table line per pair and turns the result into an exit status. checkCommand reads the
 * skin once and has it measured twice, for typical vision and for the simulated views; the two
 * results are matched by index. The naming helpers turn a row into the words of its line, and
 * pairName gives other files the same words. The totals and the status come from the
 * typical-vision rows alone.
 */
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

// Alpha is masked off before the comparison, so 0xFF0000FF is blue; a colour outside the three
// cases is just called fixed.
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
    // A picture as ink comes first, then a fixed colour; row.colour is looked up only when neither
    // is set, the same order as in inkValue.
    if (row.inkElement) return QString::fromLatin1(elementPlace(*row.inkElement).name);
    return row.fixedInk ? fixedName(*row.fixedInk)
                        : QString::fromLatin1(colourPlace(row.colour).name);
}

// A highlight that is a picture has no one value: its kind stands there.
QString inkValue(const Skin& skin, const PairReadability& row)
{
    if (row.inkElement) return QStringLiteral("picture");
    return row.fixedInk ? hexColour(skinColourFromQRgb(*row.fixedInk))
                        : hexColour(skin.colour(row.colour));
}

const char* kindName(PairKind kind)
{
    switch (kind) {
    case PairKind::Text:
        return "text";
    case PairKind::Mark:
        return "mark";
    case PairKind::Highlight:
        return "highlight";
    }
    return "";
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
        const double ratio = row.ratio.worstDecile;
        // Rows are paired by position, so simulated must hold as many rows as table, in the same
        // order.
        const double seen = simulated[i].ratio.worstDecile;
        QString marks;
        if (row.kind == PairKind::Text) {
            if (ratio < LargeTextContrast) marks += QStringLiteral(" <3:1");
            if (ratio < BodyTextContrast) marks += QStringLiteral(" <4.5:1");
            // A bound equal to one of the two fixed ones would repeat its mark. With --min 7 a
            // ratio of 4 gets both <4.5:1 and <7:1.
            if (ratio < bound && bound != LargeTextContrast && bound != BodyTextContrast)
                marks += QStringLiteral(" <%1:1").arg(bound);
        } else if (ratio < NonTextContrast) {
            // Marks and highlights have a mark of their own: they are seen, not read.
            marks += QStringLiteral(" %1<3:1").arg(QLatin1String(kindName(row.kind)));
        }
        // Reads for typical colour vision only: a warning, not a failure.
        const double own = pairBound(row.kind);
        // own comes from the kind of pair, not from --min, and a pair already under it for typical
        // vision gets no second mark here.
        if (ratio >= own && seen < own) marks += QStringLiteral(" simulated<%1:1").arg(own);
        std::printf("%-12s %-8s %-9s %9.2f %7.2f %9.2f %s\n", qPrintable(inkName(row)),
                    qPrintable(inkValue(skin, row)), qPrintable(groundName(row)), ratio,
                    row.ratio.median, seen, qPrintable(marks));
    }
}

} // namespace

QString pairName(const PairReadability& pair)
{
    return inkName(pair) + QStringLiteral(" on ") + groundName(pair);
}

int checkCommand(const Arguments& args)
{
    double bound = BodyTextContrast;
    // The option is checked before the skin is read, so a refused value ends the command with no
    // table printed.
    if (args.has("--min")) {
        bool ok = false;
        bound = args.value("--min").toDouble(&ok);
        if (!ok || bound < 1 || bound > 21)
            throw UsageError(QStringLiteral("--min takes a contrast ratio from 1 to 21, not '%1'")
                                 .arg(args.value("--min"))
                                 .toStdString());
    }
    const bool strict = args.has("--strict");
    const Skin skin = readSkinFile(args.operands.at(0));
    const std::vector<PairReadability> table = checkReadability(skin);
    printTable(skin, table, simulatedReadability(skin), bound);
    int texts = 0, textsUnder = 0, others = 0, othersUnder = 0;
    for (const PairReadability& row : table) {
        const bool text = row.kind == PairKind::Text;
        (text ? texts : others) += 1;
        // The comparison is strict: a text at exactly the bound passes. Marks and highlights are
        // held to NonTextContrast whatever --min says.
        if (text && row.ratio.worstDecile < bound) ++textsUnder;
        if (!text && row.ratio.worstDecile < NonTextContrast) ++othersUnder;
    }
    if (textsUnder > 0)
        std::printf("%d of %d texts read worse than %g:1\n", textsUnder, texts, bound);
    else
        std::printf("every text reads at %g:1 or better\n", bound);
    if (othersUnder > 0)
        std::printf("%d of %d marks and highlights are seen at worse than 3:1%s\n", othersUnder,
                    others, strict ? "" : " (a failure only with --strict)");
    else
        std::printf("every mark and highlight is seen at 3:1 or better\n");
    // || binds tighter than ?:, so the whole condition picks 1 or 0.
    return textsUnder > 0 || (strict && othersUnder > 0) ? 1 : 0;
}
