/*
 * Reads the size of an SVG picture in points from its root element and can also refuse a document
 * that refers to other files. ReadSvgSize walks the XML tokens once: the first element goes to
 * RootSize, which weighs width, height and viewBox, and with WholeFile the walk goes on through
 * attributes and style texts. An empty text means success, anything else is the message to show;
 * Size may hold numbers even then, so the text has to be checked first.
 */
#include "sheet/SvgSize.h"
#include <QCoreApplication>
#include <QIODevice>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <cmath>

static bool SvgLengthPt(const QString &Text, double &Points);

namespace {

// Excluding 0 also keeps the divisions by viewBox sides in RootSize valid.
bool SaneLength(double v) { return std::isfinite(v) && v > 0 && v < 1e7; }

// A reference that stays inside the document: a fragment, or data in the URL itself.
bool IsInside(QStringView ref)
{
    const QStringView t = ref.trimmed();
    return t.isEmpty() || t.startsWith(QLatin1Char('#')) || t.startsWith(QLatin1String("data:"), Qt::CaseInsensitive);
}

// The first url(...) in a style text that leads outside, or empty.
QString OutsideUrl(const QString &text)
{
    // The capture ends at a quote or the closing bracket: url('a.png') gives a.png, url(#g) gives
    // #g.
    static const QRegularExpression url(QStringLiteral("url\\(\\s*['\"]?([^'\")]*)"),
                                        QRegularExpression::CaseInsensitiveOption);
    auto it = url.globalMatch(text);
    while (it.hasNext()) {
        const QString ref = it.next().captured(1);
        if (!IsInside(ref))
            return ref;
    }
    // An import may name its file as a plain string without url(...), which the pattern does not
    // match, so the word itself is reported.
    if (text.contains(QLatin1String("@import"), Qt::CaseInsensitive))
        return QStringLiteral("@import");
    return QString();
}

bool ViewBox(const QString &text, double &w, double &h)
{
    static const QRegularExpression sep(QStringLiteral("[\\s,]+"));
    const QStringList parts = text.trimmed().split(sep, Qt::SkipEmptyParts);
    // The first two of the four numbers are the origin, which has no bearing on the size and is
    // not converted: "0 0 200 100" gives 200 and 100.
    if (parts.size() != 4)
        return false;
    bool ok1 = false, ok2 = false;
    w = parts.at(2).toDouble(&ok1);
    h = parts.at(3).toDouble(&ok2);
    return ok1 && ok2 && SaneLength(w) && SaneLength(h);
}

QString RootSize(const QXmlStreamAttributes &a, TSvgSize &size)
{
    double w = 0, h = 0, vw = 0, vh = 0;
    const bool hasW = SvgLengthPt(a.value(QLatin1String("width")).toString(), w);
    const bool hasH = SvgLengthPt(a.value(QLatin1String("height")).toString(), h);
    const bool hasView = ViewBox(a.value(QLatin1String("viewBox")).toString(), vw, vh);
    // Width and height together win over the viewBox, even in another ratio. A width of "100%"
    // does not convert and counts as missing. "72pt" with the viewBox "0 0 200 100" gives 72 x 36
    // points, that viewBox alone 150 x 75.
    if (hasW && hasH) {
        size = {w, h};
    } else if (hasView) {
        // A missing side follows the viewBox's aspect; neither: the viewBox in pixels.
        if (hasW)
            size = {w, w * vh / vw};
        else if (hasH)
            size = {h * vw / vh, h};
        else
            size = {vw * 0.75, vh * 0.75};
    } else {
        return QCoreApplication::translate("SvgSize", "SVG-Datei ohne Größe (weder width und height noch viewBox)");
    }
    // A derived side can leave the range although its sources lie within it: a width of 10 points
    // with a viewBox of 1 by 9000000 makes a height of 90000000.
    if (!SaneLength(size.Width) || !SaneLength(size.Height))
        return QCoreApplication::translate("SvgSize", "SVG-Datei mit unbrauchbarer Größe");
    return QString();
}

} // namespace

// A length of CSS ("12.5mm", "300", "2in") in points; false for a relative
// one (%, em) or one that does not convert.
static bool SvgLengthPt(const QString &Text, double &Points)
{
    // A leading minus does not match, so a negative length counts as missing, just like a relative
    // one.
    static const QRegularExpression length(QStringLiteral("^\\s*([+]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?)\\s*"
                                                          "(px|pt|pc|mm|cm|in|q)?\\s*$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = length.match(Text);
    if (!m.hasMatch())
        return false;
    const double v = m.captured(1).toDouble();
    const QString unit = m.captured(2).toLower();
    double f = 0.75; // px and plain numbers: 96 per inch
    if (unit == QLatin1String("pt"))
        f = 1.0;
    else if (unit == QLatin1String("pc"))
        f = 12.0;
    else if (unit == QLatin1String("mm"))
        f = 72.0 / 25.4;
    else if (unit == QLatin1String("cm"))
        f = 72.0 / 2.54;
    else if (unit == QLatin1String("in"))
        f = 72.0;
    else if (unit == QLatin1String("q"))
        f = 72.0 / 101.6;
    // "12.5mm" becomes 12.5 * 72 / 25.4 = 35.43 points and a plain "300" becomes 225. Points is
    // written even when the result is false, so callers go by the return value.
    Points = v * f;
    return SaneLength(Points);
}

QString ReadSvgSize(QIODevice &In, TSvgSize &Size, bool WholeFile)
{
    Size = TSvgSize();
    QXmlStreamReader xml(&In);
    QString problem;
    bool root = false;
    auto outside = [](const QString &ref) {
        return QCoreApplication::translate("SvgSize", "SVG-Datei verweist auf andere Dateien (%1), die nicht gelesen werden").arg(ref.left(80));
    };
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType t = xml.readNext();
        if (t == QXmlStreamReader::DTD) {
            // The DTD comes before the root element, so an entity kept elsewhere is refused before
            // an element is read, without WholeFile too.
            for (const QXmlStreamEntityDeclaration &e : xml.entityDeclarations())
                if (!e.systemId().isEmpty() || !e.publicId().isEmpty())
                    return outside(e.systemId().toString());
        } else if (t == QXmlStreamReader::ProcessingInstruction) {
            if (xml.processingInstructionTarget() == QLatin1String("xml-stylesheet"))
                return outside(xml.processingInstructionData().toString());
        } else if (t == QXmlStreamReader::StartElement) {
            if (!root) {
                root = true;
                if (xml.name() != QLatin1String("svg"))
                    return QCoreApplication::translate("SvgSize", "Keine SVG-Datei");
                problem = RootSize(xml.attributes(), Size);
                // Without WholeFile the answer is the size alone: reading ends at the root's start
                // tag, before its references are looked at.
                if (!problem.isEmpty() || !WholeFile)
                    return problem;
            }
            for (const QXmlStreamAttribute &a : xml.attributes()) {
                // The name comes without its namespace prefix, so xlink:href meets the same test
                // as href.
                const QStringView name = a.name();
                if (name == QLatin1String("href") || name == QLatin1String("src")) {
                    if (!IsInside(a.value()))
                        return outside(a.value().toString());
                } else if (a.value().contains(QLatin1String("url("), Qt::CaseInsensitive)
                           || name == QLatin1String("style")) {
                    // A style attribute gets here even without url(, because OutsideUrl looks for
                    // @import as well.
                    const QString ref = OutsideUrl(a.value().toString());
                    if (!ref.isEmpty())
                        return outside(ref);
                }
            }
            if (xml.name() == QLatin1String("style")) {
                // This moves the reader on to the end tag, so the attributes of the style element
                // have to be looked at before it.
                const QString css = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                const QString ref = OutsideUrl(css);
                if (!ref.isEmpty())
                    return outside(ref);
            }
        }
    }
    // atEnd is true after an error too, so broken XML ends the loop and shows here. Tested before
    // root, it reports a file broken ahead of its first element as damaged, with the line.
    if (xml.hasError())
        return QCoreApplication::translate("SvgSize", "Beschädigte SVG-Datei (Zeile %1: %2)").arg(xml.lineNumber()).arg(xml.errorString());
    if (!root)
        return QCoreApplication::translate("SvgSize", "Keine SVG-Datei");
    return problem;
}
