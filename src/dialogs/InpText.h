#pragma once
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPoint>
#include <QPushButton>
#include <QStringList>

// One line of text with a list of earlier entries (at most 15, newest first).
class TInputTextDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int MaxEntries = 15;
    static constexpr int MinClientWidth = 311;

    explicit TInputTextDialog(QWidget *parent = nullptr);
    ~TInputTextDialog() override;

    // True when confirmed; then AText holds the entry, which also goes to the top
    // of the list. A negative coordinate of APos centres the dialog.
    bool Execute(QPoint APos, const QString &Titel, const QString &Desc, bool ShowTable,
                 const QString &AFontName, QString &AText);
    // Loads the list from the INI keys "History0".. of the section; the list is
    // written back there when the dialog is destroyed.
    void LoadFromIni(const QString &AIniName, const QString &AIniSection);

    // Replaces the list; Sorted keeps it in alphabetical order.
    void SetList(const QStringList &AList, bool Sorted);
    QStringList List() const;

    QLabel *Descriptor;
    QComboBox *TextFeld;
    QPushButton *CharTabBtn;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;
    QString FIniName;
    QString FIniSection;

    void CharTabBtnClick();

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    void UpdateDropDown();
    bool FSorted = false;
};

bool InputText(QPoint APos, const QString &ATitle, const QString &ALabel, QString &AText, bool ShowTable);
// AList, when given, fills the dialog's list and receives it back on OK.
bool InputTextWithList(QPoint APos, const QString &ATitle, const QString &ALabel, QString &AText, bool Sorted,
                       QStringList *AList, const QString &AFontName, bool ShowTable);
