#pragma once
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPoint>
#include <QPushButton>
#include <QToolButton>

// One line of plot text, with buttons for the raise "^" and lower "_" marks.
class TPlotTextDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TPlotTextDialog(QWidget *parent = nullptr);

    QLabel *Descriptor;
    QLineEdit *TextFeld;
    QPushButton *CharTabBtn;
    QToolButton *HochBtn;
    QToolButton *TiefBtn;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;

    // With a selection: "^" + selection + "_" in its place, else "^" at the caret.
    void HochBtnClick();
    // With a selection: "_" + selection + "^" in its place, else "_" at the caret.
    void TiefBtnClick();
    void CharTabBtnClick();

private:
    void Mark(const QString &open, const QString &close);
};

bool InputPlotText(QPoint APos, const QString &ATitle, const QString &ALabel, bool ShowHochTief, QString &AText,
                   const QString &AFontName, bool ShowTable);
