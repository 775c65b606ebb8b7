#pragma once
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

// Edits a file-type filter string: pairs of description and mask, all joined by "|".
class TFileFilterDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int MaxLines = 14;

    explicit TFileFilterDialog(QWidget *parent = nullptr);

    // True when confirmed; then Filter holds the new string.
    bool Execute(const QString &Title, QString &Filter);

    // The two halves of Execute around the modal loop.
    void Load(const QString &Title, const QString &Filter);
    QString BuildFilter() const;

    // Filled rows are 1..LineCount; row 0 is the header.
    int LineCount = 0;
    int CurrentRow() const;
    QString Description(int row) const;
    QString Mask(int row) const;

    QTableWidget *FilterListe;
    QLineEdit *FilterNameEdit;
    QLineEdit *FilterEdit;
    QToolButton *UpBtn, *DownBtn, *DeleteBtn, *InsertBtn, *ReplBtn;
    QPushButton *OKBtn, *CancelBtn;

    void UpBtnClick();
    void DownBtnClick();
    void DeleteBtnClick();
    void InsertBtnClick();
    void ReplBtnClick();

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    void SetRow(int row, const QString &desc, const QString &mask);
    void SelectRow(int row);
    void ShowRow(int row);
    void UpdateSelectable();
    void ExchangeRows(int a, int b);
    int FCurrent = 1;
};
