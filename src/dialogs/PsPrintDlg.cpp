/*
 * Asks where a PostScript job goes, whether a file becomes a PDF, and whether the sheet is split
 * into tiles. Load puts the caller's values into the target controls, and Take reads them back
 * after OK; Execute wraps both around the modal dialog. The tile options take their own way:
 * SetTiles shows them, and OK checks them and stores them in FTiles, where Tiles reads them. The
 * file name field drives the folder label, which is updated as the name changes.
 */
#include "dialogs/PsPrintDlg.h"
#include "controls/DialogUtils.h"
#include "controls/HListBox.h"
#include "controls/UserErrors.h"
#include "util/PathUtils.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

TPsPrintDialog::TPsPrintDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PsPrintDialog"));
    setWindowTitle(tr("Postscript-Ausgabe"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // Both radio buttons have the panel as parent, which makes them exclude each other without a
    // button group.
    rbtPrinter = new QRadioButton(tr("auf Drucker"), panel);
    rbtFile = new QRadioButton(tr("in Datei:"), panel);
    edtFilename = new THistoryCombo(panel);
    edtFilename->setObjectName(QStringLiteral("edtFilename"));
    edtFilename->SetMaxItems(MaxFileNames);
    edtFilename->setMinimumContentsLength(20);
    lblPath = new QLabel(panel);
    cbPsView = new QCheckBox(tr("Sofort anzeigen"), panel);
    cbPdf = new QCheckBox(tr("als &PDF"), panel);
    rbtPrinter->setChecked(true);

    auto *grid = new QGridLayout(panel);
    grid->addWidget(rbtPrinter, 0, 0, 1, 2);
    grid->addWidget(rbtFile, 1, 0);
    grid->addWidget(edtFilename, 1, 1);
    grid->addWidget(lblPath, 2, 1);
    grid->addWidget(cbPsView, 3, 1);
    grid->addWidget(cbPdf, 4, 1);
    grid->setColumnStretch(1, 1);

    // Tiles: a sheet larger than the printer's paper on several sheets of it.
    cbTiles = new QCheckBox(tr("in &Kacheln auf"), panel);
    cbTilePaper = new QComboBox(panel);
    cbTilePaper->setObjectName(QStringLiteral("cbTilePaper"));
    cbTilePaper->setEditable(true); // also a size of its own, "WxH" in cm
    cbTilePaper->addItems({QStringLiteral("A4"), QStringLiteral("A3"), QStringLiteral("Letter")});
    cbTilePaper->setToolTip(tr("A4, A3, Letter oder BREITExHÖHE in cm"));
    cbTileOrientation = new QComboBox(panel);
    // In the order of TTileOrientation: the index is the choice.
    cbTileOrientation->addItems({tr("automatisch"), tr("hochkant"), tr("quer")});
    auto *overlapLabel = new QLabel(tr("Ü&berlappung"), panel);
    edtOverlap = new QLineEdit(panel);
    edtOverlap->setObjectName(QStringLiteral("edtOverlap"));
    edtOverlap->setMaximumWidth(50);
    overlapLabel->setBuddy(edtOverlap);
    auto *tiles = new QHBoxLayout;
    tiles->addWidget(cbTilePaper);
    tiles->addWidget(cbTileOrientation);
    tiles->addWidget(overlapLabel);
    tiles->addWidget(edtOverlap);
    tiles->addWidget(new QLabel(QStringLiteral("cm"), panel));
    tiles->addStretch();
    grid->addWidget(cbTiles, 5, 0);
    grid->addLayout(tiles, 5, 1);
    connect(cbTiles, &QCheckBox::toggled, this, [this](bool on) { EnableTileControls(on); });
    // Puts the default options into the controls, so they are consistent even if no caller sets
    // any.
    SetTiles(FTiles);

    OKBtn = new QPushButton(tr("OK"), this);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(tr("Abbrechen"), this);
    CancelBtn->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);

    auto *top = new QVBoxLayout(this);
    top->addWidget(panel);
    top->addLayout(buttons);
    FitSize();

    connect(OKBtn, &QPushButton::clicked, this, [this] { AcceptIfTilesFit(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // clicked comes from the user only. Code that checks a radio button, as Load does, has to call
    // EnableFileControls itself.
    connect(rbtPrinter, &QRadioButton::clicked, this, [this] { EnableFileControls(false); });
    connect(rbtFile, &QRadioButton::clicked, this, [this] { EnableFileControls(true); });
    // Ticking or clearing the box rewrites the name in the field through PdfName. The changed text
    // in turn updates the folder label.
    connect(cbPdf, &QCheckBox::toggled, this, [this](bool pdf) {
        edtFilename->setEditText(PdfName(edtFilename->currentText(), pdf));
    });
    connect(edtFilename, &QComboBox::editTextChanged, this, [this] { ShowFolder(); });
}

// The designed client area, fixed; larger when the fonts of the desktop or a
// long folder label need it.
void TPsPrintDialog::FitSize()
{
    // The label's new text reaches the dialog's size hint only through the panel.
    lblPath->parentWidget()->updateGeometry();
    // Drops the layout's cached size, so that sizeHint below counts the current texts.
    if (layout())
        layout()->invalidate();
    // expandedTo takes the larger value for width and height separately: a hint of 340 x 160 gives
    // 340 x 171.
    setFixedSize(QSize(306, 171).expandedTo(sizeHint()));
}

void TPsPrintDialog::EnableTileControls(bool on)
{
    cbTilePaper->setEnabled(on);
    cbTileOrientation->setEnabled(on);
    edtOverlap->setEnabled(on);
}

// The orientation is passed as a list index, so the list and the enum must keep the same order.
// The overlap is written in the user's locale, and AcceptIfTilesFit reads it back the same way.
void TPsPrintDialog::SetTiles(const TTileOptions &Tiles)
{
    FTiles = Tiles;
    cbTiles->setChecked(Tiles.On);
    cbTilePaper->setEditText(Tiles.Paper);
    cbTileOrientation->setCurrentIndex(static_cast<int>(Tiles.Orientation));
    edtOverlap->setText(QLocale().toString(Tiles.Overlap, 'f', 1));
    // toggled fires only when the box really changes. If it already has the wanted state, this
    // call is what brings the other controls into line.
    EnableTileControls(Tiles.On);
}

// The tile choice as the job takes it; a paper or an overlap it would refuse
// is said at once, and the dialog stays.
void TPsPrintDialog::AcceptIfTilesFit()
{
    // Starts from the stored options. With tiles off only On changes: the fields are not checked,
    // and the stored paper, orientation and overlap are kept for the next time.
    TTileOptions t = FTiles;
    t.On = cbTiles->isChecked();
    if (t.On) {
        TTilePaper paper;
        QString problem = ParseTilePaper(cbTilePaper->currentText(), paper);
        // The focus goes to the field the problem is in, whatever language it is told in.
        const bool paperWrong = !problem.isEmpty();
        bool ok = false;
        const double overlap = QLocale().toDouble(edtOverlap->text().trimmed(), &ok);
        // The overlap is judged against the parsed paper, so it is looked at only when the paper
        // was understood. An empty overlap field does not convert and is reported as no number.
        if (!paperWrong)
            problem = ok ? TileOverlapProblem(paper, overlap) : tr("Überlappung ist keine Zahl: %1").arg(edtOverlap->text());
        if (!problem.isEmpty()) {
            ShowUserError(problem);
            (paperWrong ? static_cast<QWidget *>(cbTilePaper) : static_cast<QWidget *>(edtOverlap))->setFocus();
            return;
        }
        t.Paper = cbTilePaper->currentText().trimmed();
        t.Orientation = static_cast<TTileOrientation>(cbTileOrientation->currentIndex());
        t.Overlap = overlap;
    }
    // Stored only after all checks have passed, so a refused entry leaves Tiles unchanged.
    FTiles = t;
    accept();
}

void TPsPrintDialog::EnableFileControls(bool on)
{
    edtFilename->setEnabled(on);
    cbPsView->setEnabled(on);
    cbPdf->setEnabled(on);
}

// The folder the file goes to: the output folder, or the folder of a name
// that has one of its own.
void TPsPrintDialog::ShowFolder()
{
    const QString name = edtFilename->currentText();
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    // Only a name that begins with a slash brings its own folder: "/tmp/a.ps" has its last slash
    // at 4 and gives "/tmp". For "/a.ps" that slash is at 0, and the minimum of 1 keeps the root
    // "/". A relative name, even with a slash inside, shows FFolder.
    const QString folder = name.startsWith(QLatin1Char('/')) ? name.left(std::max<qsizetype>(slash, 1)) : FFolder;
    // The label shows a shortened path, and the tooltip has the full one. Without a folder the
    // label stays empty.
    const QString text = folder.isEmpty() ? QString() : tr("in %1").arg(ShortenPath(folder, 40));
    if (text != lblPath->text()) {
        lblPath->setText(text);
        lblPath->setToolTip(folder);
    }
}

void TPsPrintDialog::LoadFromIni(const QString &AIniName, const QString &AIniSection)
{
    edtFilename->LoadFromIni(AIniName, AIniSection);
}

// Sets the target controls only; the tile controls are filled by SetTiles. The controls are set
// here one by one, without relying on the signals a user's click would send.
void TPsPrintDialog::Load(const QString &PrName, const QString &PrPfad, const QString &Filename, TPrintMode Mode,
                          bool Pdf)
{
    // Without the block, setting the box would rewrite the name left from the last call. PdfName
    // is applied to the new name directly instead.
    const QSignalBlocker noSwap(cbPdf);
    cbPdf->setChecked(Pdf);
    FFolder = PrPfad;
    edtFilename->setEditText(PdfName(Filename, Pdf));
    // FFolder has to be set before this. The call is needed even though the name field reports
    // changes: when the same name comes with another folder, the text does not change and no
    // signal is sent.
    ShowFolder();
    rbtPrinter->setText(tr("auf Drucker %1").arg(PrName));
    if (Mode != pmPrinter) {
        rbtFile->setChecked(true);
        EnableFileControls(true);
        cbPsView->setChecked(Mode == pmView);
    } else {
        rbtPrinter->setChecked(true);
        EnableFileControls(false); // the check box keeps its last state
    }
    // The printer name and the folder have changed by now, and the fixed size has to follow them.
    FitSize();
}

// With the printer chosen, Filename is left as it was. Otherwise the name is returned as typed and
// goes into the history, unless it is already the first entry there.
void TPsPrintDialog::Take(QString &Filename, TPrintMode &Mode)
{
    if (rbtPrinter->isChecked()) {
        Mode = pmPrinter;
        return;
    }
    Mode = cbPsView->isChecked() ? pmView : pmFile;
    Filename = edtFilename->currentText();
    // Confirming with Enter does not leave the field, so the history would miss it.
    if (!Filename.isEmpty() && edtFilename->HistoryList()->IndexOf(Filename) != 0)
        edtFilename->AddItem(Filename);
}

// For callers without a PDF choice: the box starts cleared, and its final state is not passed on.
bool TPsPrintDialog::Execute(const QString &PrName, const QString &PrPfad, QString &Filename, TPrintMode &Mode)
{
    bool pdf = false;
    return Execute(PrName, PrPfad, Filename, Mode, pdf);
}

bool TPsPrintDialog::Execute(const QString &PrName, const QString &PrPfad, QString &Filename, TPrintMode &Mode,
                             bool &Pdf)
{
    Load(PrName, PrPfad, Filename, Mode, Pdf);
    PlaceFormAt(this, DefaultPos);
    // The focus starts where the next input is likely: on the name for a file, on OK for the
    // printer, so that Enter confirms at once.
    if (rbtFile->isChecked())
        edtFilename->setFocus();
    else
        OKBtn->setFocus();
    if (exec() != QDialog::Accepted)
        return false;
    Take(Filename, Mode);
    // The PDF choice belongs to the file target, so a job for the printer leaves the caller's
    // value alone.
    if (Mode != pmPrinter)
        Pdf = cbPdf->isChecked();
    return true;
}
