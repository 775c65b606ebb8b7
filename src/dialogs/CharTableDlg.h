#pragma once
#include <QDialog>
#include <QLineEdit>
#include <QPoint>
#include <QPushButton>
#include <QTableWidget>

// The 256 characters of one font in a 16 × 16 table with hexadecimal headers.
class TCharTableDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TCharTableDialog(QWidget *parent = nullptr);

    // Shows the characters in AFontName; an empty name keeps the dialog's own font.
    void SetGridFont(const QString &AFontName);
    // Code of the current cell, 0..255.
    int CurrentCode() const;

    QTableWidget *CharGrid;
    QLineEdit *leValue;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;
    QString DefFontName;
    QString GridFontName;

private:
    void leValueChange(const QString &text);
};

// The character for a code of the table: the single-byte code page of the print path.
QChar CharOfCode(int code);

// The chosen character code 1..255, or 0 when nothing was chosen.
int SelectChar(QPoint APos, const QString &AFontName);
