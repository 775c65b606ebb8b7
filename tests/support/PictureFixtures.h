#pragma once
// PDF pages written object by object and SVG drawings, made by the tests.
// QtCore only, for the tests of the print path.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QVector>


// One page of a hand-made PDF: its boxes, rotation and content stream (which may
// use the font /F1, Helvetica).
struct TPdfPageSpec
{
    QByteArray MediaBox = "0 0 400 300";
    QByteArray CropBox;   // empty: none
    int Rotate = 0;
    QByteArray Content = "0 0 1 rg 50 50 100 80 re f 0 0 0 RG 3 w 20 20 m 380 280 l S "
                         "BT /F1 28 Tf 160 150 Td (Kartavo) Tj ET";
};

// A PDF of the pages, with a correct cross-reference table.
inline QByteArray MakePdf(const QVector<TPdfPageSpec> &Pages)
{
    QVector<QByteArray> objs;
    objs << "<< /Type /Catalog /Pages 2 0 R >>";
    QByteArray kids;
    const int first = 4; // 3 is the font
    for (int i = 0; i < Pages.size(); ++i)
        kids += QByteArray::number(first + 2 * i) + " 0 R ";
    objs << "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(Pages.size()) + " >>";
    objs << "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";
    for (int i = 0; i < Pages.size(); ++i) {
        const TPdfPageSpec &p = Pages.at(i);
        QByteArray page = "<< /Type /Page /Parent 2 0 R /MediaBox [" + p.MediaBox + "]";
        if (!p.CropBox.isEmpty())
            page += " /CropBox [" + p.CropBox + "]";
        if (p.Rotate)
            page += " /Rotate " + QByteArray::number(p.Rotate);
        page += " /Resources << /Font << /F1 3 0 R >> >> /Contents " + QByteArray::number(first + 2 * i + 1) + " 0 R >>";
        objs << page;
        objs << "<< /Length " + QByteArray::number(p.Content.size()) + " >>\nstream\n" + p.Content + "\nendstream";
    }
    QByteArray out = "%PDF-1.4\n";
    QVector<int> offsets;
    for (int i = 0; i < objs.size(); ++i) {
        offsets << int(out.size());
        out += QByteArray::number(i + 1) + " 0 obj\n" + objs.at(i) + "\nendobj\n";
    }
    const int xref = int(out.size());
    out += "xref\n0 " + QByteArray::number(objs.size() + 1) + "\n0000000000 65535 f \n";
    for (int o : offsets)
        out += QByteArray::number(o).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<< /Size " + QByteArray::number(objs.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

inline QByteArray MakePdf(const TPdfPageSpec &Page = TPdfPageSpec()) { return MakePdf(QVector<TPdfPageSpec>{Page}); }

// An SVG of 200 x 100 px (150 x 75 pt) with a gradient, a stroke and a text.
inline QByteArray GradientSvg(const QByteArray &Size = "width=\"200\" height=\"100\"")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" " + Size + ">\n"
           "<defs><linearGradient id=\"g\" x1=\"0\" x2=\"1\"><stop offset=\"0\" stop-color=\"#ff0000\"/>"
           "<stop offset=\"1\" stop-color=\"#0000ff\"/></linearGradient></defs>\n"
           "<rect x=\"10\" y=\"10\" width=\"180\" height=\"50\" fill=\"url(#g)\"/>\n"
           "<line x1=\"0\" y1=\"100\" x2=\"200\" y2=\"60\" stroke=\"black\" stroke-width=\"3\"/>\n"
           "<text x=\"20\" y=\"90\" font-family=\"Liberation Sans\" font-size=\"24\" fill=\"#008000\">Kartavo</text>\n"
           "</svg>\n";
}

// A PNG whose header promises a 2 x 2 colour image that no data follows: the
// header readers take it, the image reader does not.
inline QByteArray PngWithoutData()
{
    QByteArray png("\x89PNG\r\n\x1A\n", 8);
    png += QByteArray("\0\0\0\x0D" "IHDR" "\0\0\0\x02" "\0\0\0\x02" "\x08\x02\0\0\0", 21) + QByteArray(4, '\0');
    png += QByteArray("\0\0\0\x05" "IDAT" "junk!", 13) + QByteArray(4, '\0');
    png += QByteArray("\0\0\0\0" "IEND", 8) + QByteArray(4, '\0');
    return png;
}

inline bool WritePictureFile(const QString &FileName, const QByteArray &Data)
{
    QFile f(FileName);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(Data) == Data.size();
}
