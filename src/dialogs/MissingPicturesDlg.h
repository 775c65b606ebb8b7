#pragma once
// The sheet's pictures whose files are gone, listed once, with the way to where they
// are now: a folder ("Suchen ..") for all of them, or a file for the one selected.
// Not modal: the sheet stays in view with its crosses while the list is open. What a
// choice does is the caller's (it hears the signals and shows the outcome).
#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

class TMissingPicturesDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TMissingPicturesDialog(QWidget *parent = nullptr);

    // The names that are missing now; the folder and file dialogs start in
    // StartFolder, the file dialog offers Filter (Qt's form: "Desc (*.a *.b);;...").
    void ShowMissing(const QStringList &Names, const QString &StartFolder, const QString &Filter);
    // What the last choice brought, in words.
    void ShowOutcome(const QString &Message);

    QListWidget *lbMissing;
    QLabel *lblOutcome;
    QPushButton *SearchBtn; // "Suchen ..": a folder
    QPushButton *FileBtn;   // "&Datei ..": a file for the selected name
    QPushButton *CloseBtn;

signals:
    void folderChosen(const QString &Folder);
    void fileChosen(const QString &Name, const QString &File);

private:
    void SearchClick();
    void FileClick();
    QStringList FNames;
    QString FStartFolder;
    QString FFilter;
};
