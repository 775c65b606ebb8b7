// A sample of dialogs in both languages: their titles, labels, buttons and entries
// in English where the program speaks English, and byte for byte the German texts
// where it speaks German.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "controls/NumberEd.h"
#include "dialogs/InpText.h"
#include "dialogs/PictureSizeDlg.h"
#include "dialogs/PortMapDlg.h"
#include "dialogs/PsPrintDlg.h"
#include "sheet/SheetTypes.h"
#include "util/Translations.h"

namespace {

// Builds a dialog in a given language, reads its texts without showing it and compares them with a
// list written out in the table. Small helpers fetch the text of a button, a field's label or the
// entries of a combo box. One function per dialog strings them together in a fixed order. The
// translations must be in place before such a function runs, since the dialog is created inside
// it.
QString ButtonText(const QDialog &d, const char *name)
{
    const auto *b = d.findChild<QPushButton *>(QLatin1String(name));
    return b ? b->text() : QStringLiteral("(no button %1)").arg(QLatin1String(name));
}

// Finds the label through its buddy link, so the test also fails when a label is no longer tied to
// its field.
QString BuddyText(const QDialog &d, const QWidget *field)
{
    for (const QLabel *l : d.findChildren<QLabel *>())
        if (l->buddy() == field)
            return l->text();
    return QStringLiteral("(no label)");
}

QStringList Items(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// The picture's size ("&Größe .." of a picture's menu).
QStringList PictureSizeTexts()
{
    const TPictureSizeDialog d(TFPoint{20.0, 10.0}, TFPoint{10.0, 5.0}, true);
    return {d.GroupBox->title(), BuddyText(d, d.WidthCmEdit), BuddyText(d, d.HeightCmEdit), d.LockBox->text(),
            ButtonText(d, "OKBtn"), ButtonText(d, "CancelBtn")};
}

// The printers of the ports (Einstellungen → Drucker).
QStringList PrinterPortsTexts()
{
    TPortMapDialog d;
    TPortMapDialog::TPorts ports;
    ports[0].Kind = TPortTarget::ptQueue;
    ports[0].Queue = QStringLiteral("Alt");
    // Port 0 is set to the queue "Alt" while the only printer is "Laser". The box therefore lists
    // "Laser (Standard)" and also "Alt (nicht gefunden)".
    d.Load({{QStringLiteral("Laser"), QString(), true}}, ports);
    return QStringList{d.windowTitle()} + Items(d.cbPort[0]) + QStringList{d.OKBtn->text(), d.CancelBtn->text()};
}

// The text of a text box, under its own title.
QStringList TextEntryTexts()
{
    const TInputTextDialog d;
    return {d.windowTitle(), d.CharTabBtn->text(), d.OKBtn->text(), d.CancelBtn->text()};
}

// Where a job goes.
QStringList OutputTexts()
{
    TPsPrintDialog d;
    // The port name passed here turns up in the expected text "auf Drucker LPT1".
    d.Load(QStringLiteral("LPT1"), QStringLiteral("/tmp"), QStringLiteral("Mosa.ps"), pmPrinter, false);
    return QStringList{d.windowTitle(), d.rbtPrinter->text(), d.rbtFile->text(), d.cbPdf->text(), d.cbTiles->text()}
        + Items(d.cbTileOrientation);
}

struct TSampleCase
{
    const char *Name;
    TLanguage Language;
    // A function and not a finished list, because the table is built before any language is
    // chosen.
    std::function<QStringList()> Texts;
    // Same order as Texts returns, with the "&" marks included, so a moved mnemonic fails the test
    // as well.
    QStringList Expected;
};

void PrintTo(const TSampleCase &c, std::ostream *os) { *os << c.Name; }

class DialogLanguage : public ::testing::TestWithParam<TSampleCase>
{
};

TEST_P(DialogLanguage, ShowsItsTextsInTheLanguage)
{
    const TSampleCase &c = GetParam();
    // Must come before c.Texts() and stay alive through it, as the dialog takes its texts while it
    // is being created.
    const TTranslations language(c.Language);
    EXPECT_EQ(c.Texts(), c.Expected);
}

// Rows come in pairs, German and English, over the same function. A text added to one of the
// functions needs its entry at the same place in both rows.
const TSampleCase SampleTable[] = {
    {"PictureSize_de", TLanguage::German, PictureSizeTexts,
     {"Größe auf dem Papier:", "&Breite:", "&Höhe:", "&Seitenverhältnis beibehalten", "OK", "Abbrechen"}},
    {"PictureSize_en", TLanguage::English, PictureSizeTexts,
     {"Size on the paper:", "&Width:", "&Height:", "Keep &aspect ratio", "OK", "Cancel"}},
    {"PrinterPorts_de", TLanguage::German, PrinterPortsTexts,
     {"Druckerzuordnung", "Laser (Standard)", "Alt (nicht gefunden)", "Gerät …", "nicht belegt", "OK", "Abbrechen"}},
    {"PrinterPorts_en", TLanguage::English, PrinterPortsTexts,
     {"Printer assignment", "Laser (default)", "Alt (not found)", "Device …", "not assigned", "OK", "Cancel"}},
    {"TextEntry_de", TLanguage::German, TextEntryTexts, {"Text bearbeiten", "Zeichentabelle", "OK", "Abbrechen"}},
    {"TextEntry_en", TLanguage::English, TextEntryTexts, {"Edit text", "Character map", "OK", "Cancel"}},
    {"Output_de", TLanguage::German, OutputTexts,
     {"Postscript-Ausgabe", "auf Drucker LPT1", "in Datei:", "als &PDF", "in &Kacheln auf", "automatisch", "hochkant",
      "quer"}},
    {"Output_en", TLanguage::English, OutputTexts,
     {"PostScript output", "to printer LPT1", "to file:", "as &PDF", "in &tiles on", "automatic", "portrait",
      "landscape"}},
};

// The row's Name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Dialogs, DialogLanguage, ::testing::ValuesIn(SampleTable),
                         [](const ::testing::TestParamInfo<TSampleCase> &info) { return std::string(info.param.Name); });

} // namespace
