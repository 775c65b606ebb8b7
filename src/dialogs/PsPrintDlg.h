#pragma once
#include "psout/OutputNames.h"
#include "sheet/TileLayout.h"
#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QLabel;
class QPushButton;
class QRadioButton;
class THistoryCombo;

// Where the next job goes: the printer port, a file, or a file that is opened
// in the viewer afterwards. Lives for the whole run; the file-name history is
// saved when the dialog is destroyed.
class TPsPrintDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int MaxFileNames = 15;

    explicit TPsPrintDialog(QWidget *parent = nullptr);

    // PrName: the port ("LPT1" ...), PrPfad: the output folder (empty = the EPS
    // folder). True when confirmed; then Mode holds the choice and, for the file
    // modes, Filename the name exactly as typed. Nothing changes otherwise.
    bool Execute(const QString &PrName, const QString &PrPfad, QString &Filename, TPrintMode &Mode);
    // The same with the PDF choice of the file target (in and out).
    bool Execute(const QString &PrName, const QString &PrPfad, QString &Filename, TPrintMode &Mode, bool &Pdf);

    // Loads the file-name history; it is written back there at the end.
    void LoadFromIni(const QString &AIniName, const QString &AIniSection);

    // What Execute does before and after showing the dialog, for callers that
    // drive it themselves.
    void Load(const QString &PrName, const QString &PrPfad, const QString &Filename, TPrintMode Mode,
              bool Pdf = false);
    void Take(QString &Filename, TPrintMode &Mode);

    // The tile choice shown, and taken back when the dialog is confirmed (a paper
    // or overlap the job would refuse keeps the dialog open with its message).
    void SetTiles(const TTileOptions &Tiles);
    TTileOptions Tiles() const { return FTiles; }

    QRadioButton *rbtPrinter;
    QRadioButton *rbtFile;
    THistoryCombo *edtFilename;
    QLabel *lblPath;
    QCheckBox *cbPsView;
    QCheckBox *cbPdf;
    QCheckBox *cbTiles;
    QComboBox *cbTilePaper;
    QComboBox *cbTileOrientation;
    QLineEdit *edtOverlap;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;

private:
    void EnableFileControls(bool on);
    void FitSize();
    void ShowFolder();
    void EnableTileControls(bool on);
    void AcceptIfTilesFit();

    QString FFolder; // where a name without folder is written
    TTileOptions FTiles;
};
