#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// A number's text in ASCII, held in place: a job writes several numbers per box,
// and the usual ones cost no allocation (only a text longer than the inline room,
// a huge value's, goes to the heap).
class TNumberText
{
public:
    TNumberText() = default;
    explicit TNumberText(QByteArrayView text);

    const char *data() const { return FLong.isNull() ? FText : FLong.constData(); }
    qsizetype size() const { return FLong.isNull() ? FSize : FLong.size(); }
    char back() const { return data()[size() - 1]; }
    QByteArrayView View() const { return QByteArrayView(data(), size()); }
    operator QByteArrayView() const { return View(); }
    QString ToString() const { return QString::fromLatin1(data(), size()); }
    bool operator==(QByteArrayView text) const { return View() == text; }
    // Drops the last count characters.
    void Chop(qsizetype count);

private:
    static constexpr int InlineRoom = 40;
    char FText[InlineRoom];
    int FSize = 0;
    QByteArray FLong;
};

// FormatFixed(Precision, Digits, '.', Value), byte for byte.
TNumberText FixedText(int Precision, int Digits, double Value);

// QString::number(Value, 'f', Decimals), byte for byte.
TNumberText DecimalText(double Value, int Decimals);
