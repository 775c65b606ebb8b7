#pragma once
#include <QDialog>
#include <QPoint>
#include <QString>
#include <QtGlobal>

class QFrame;
class QLabel;
class QPushButton;
class TNumUpDown;
class TRangeEdit;

// Step of the up/down buttons: fixed, or following the size of the value.
enum TIncrMode { imFixed, imDecAuto, imBinAuto };

// The step that Mode gives for the value V (Fixed when Mode is imFixed).
qint32 AutoIncrement(TIncrMode Mode, qint64 V, qint32 Fixed);

// Asks for one or two integers, each with up/down buttons.
class TInputNumber : public QDialog
{
    Q_OBJECT
public:
    explicit TInputNumber(QWidget *Parent = nullptr);

    // Desc2 empty: only the first field is shown. AVal and BVal change only
    // when the user confirms.
    bool Execute(const QPoint &APos, const QString &Titel, const QString &Desc1, const QString &Desc2, int &AVal,
                 int &BVal);

    void SetIncMode1(TIncrMode Mode) { FIncMode1 = Mode; }

    void accept() override;

    QFrame *Rahmen;
    QLabel *Descriptor1;
    TRangeEdit *reNum1;
    TNumUpDown *udNum1;
    QLabel *Descriptor2;
    TRangeEdit *reNum2;
    TNumUpDown *udNum2;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;

private:
    void NumFeld1Change();
    void NumFeld2Change();

    TIncrMode FIncMode1 = imFixed;
    TIncrMode FIncMode2 = imFixed;
};

// One integer in Min..Max; the dialog exists only for this call.
bool InputInteger(const QPoint &APos, const QString &Title, const QString &Desc, int Min, int Max, int Incr,
                  TIncrMode IncMode, int &Value);
// The same, centred on the screen.
bool InputInteger(const QString &Title, const QString &Desc, int Min, int Max, int Incr, TIncrMode IncMode,
                  int &Value);
