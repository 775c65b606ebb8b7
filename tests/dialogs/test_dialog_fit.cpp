// Every dialog in German and in English: at a large font no label or button shows
// less than its whole text, and no two of its labels and buttons share a mnemonic.
// With KARTAVO_DIALOG_SHOTS=folder each shown dialog is also saved there as a
// picture, and KARTAVO_DIALOG_PT chooses another point size (for looking at them).
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>

#include "WhenShown.h"

#include "controls/DialogUtils.h"
#include "dialogs/CharTableDlg.h"
#include "dialogs/FileFilterDlg.h"
#include "dialogs/InpDFloat.h"
#include "dialogs/InpText.h"
#include "dialogs/MissingPicturesDlg.h"
#include "dialogs/NumDlg.h"
#include "dialogs/PSFontDlg.h"
#include "dialogs/PictureSizeDlg.h"
#include "dialogs/PlotTextDlg.h"
#include "dialogs/PortMapDlg.h"
#include "dialogs/PsPrintDlg.h"
#include "dialogs/SelectDlg.h"
#include "dialogs/ShellDirDlg.h"
#include "dialogs/Sizedlg.h"
#include "util/Translations.h"

namespace {

// The text as the control shows it: "&" marks a mnemonic, "&&" is one "&".
QString Shown(QString text)
{
    // Escaped pairs are parked as U+E000 first, or the removal of single "&" would swallow them
    // too. "A && &B" becomes "A & B".
    text.replace(QLatin1String("&&"), QString(QChar(0xE000)));
    text.remove(QLatin1Char('&'));
    text.replace(QChar(0xE000), QLatin1Char('&'));
    return text;
}

// Width of the widest line in pixels, without mnemonic marks; a text of several lines needs only
// the room of its longest.
int TextWidth(const QWidget *w, const QString &text)
{
    const QFontMetrics fm(w->font());
    int widest = 0;
    for (const QString &line : Shown(text).split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

// What each visible label, button and group title needs beyond the room it has,
// one line per fault.
QStringList CutTexts(QWidget *dialog)
{
    QStringList faults;
    // Needing exactly the room there is counts as fitting; only a greater need is a fault.
    const auto report = [&](const QWidget *w, const QString &text, const char *what, int need, int have) {
        if (need > have)
            faults << QStringLiteral("%1 \"%2\": %3 %4 > %5")
                          .arg(w->metaObject()->className(), Shown(text), QLatin1String(what))
                          .arg(need)
                          .arg(have);
    };
    const QRect inside = dialog->rect();
    for (QWidget *w : dialog->findChildren<QWidget *>()) {
        // A widget is visible only when its parents are, so the dialog must be on screen before
        // this runs, or nothing is checked and the list comes back empty. Children that are
        // windows of their own are left out, since their place is not inside the dialog.
        if (!w->isVisible() || w->window() != dialog)
            continue;
        QString text;
        int extra = 0;
        const QStyle *st = w->style();
        if (auto *label = qobject_cast<QLabel *>(w)) {
            text = label->text();
            // Wrapped and rich texts have no fixed line width to measure. The continue also passes
            // over the edge check below.
            if (text.isEmpty() || label->wordWrap() || Qt::mightBeRichText(text))
                continue;
            // The label's own margin lies inside its contents rectangle, so it is taken off on all
            // four sides before comparing.
            const QRect room = label->contentsRect().marginsRemoved(
                QMargins(label->margin(), label->margin(), label->margin(), label->margin()));
            report(w, text, "width", TextWidth(w, text), room.width());
            // Two line breaks make three lines, so the label must be three font heights tall.
            const int lines = int(text.count(QLatin1Char('\n'))) + 1;
            report(w, text, "height", lines * QFontMetrics(w->font()).height(), room.height());
        } else if (auto *check = qobject_cast<QCheckBox *>(w)) {
            text = check->text();
            // The box and its gap to the text take room from the same width, and their sizes come
            // from the style in use.
            extra = st->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w)
                + st->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, w);
            report(w, text, "width", TextWidth(w, text) + extra, w->width());
        } else if (auto *radio = qobject_cast<QRadioButton *>(w)) {
            text = radio->text();
            extra = st->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, w)
                + st->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, w);
            report(w, text, "width", TextWidth(w, text) + extra, w->width());
        } else if (auto *push = qobject_cast<QPushButton *>(w)) {
            text = push->text();
            if (text.isEmpty())
                continue;
            // The style's margin around the label and the frame on both sides.
            extra = st->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w)
                + 2 * st->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w);
            // An icon takes its own width and 4 pixels beside the text.
            if (!push->icon().isNull())
                extra += push->iconSize().width() + 4;
            report(w, text, "width", TextWidth(w, text) + extra, w->width());
        } else if (auto *tool = qobject_cast<QToolButton *>(w)) {
            text = tool->text();
            // Only a tool button that shows its text is measured. One that follows the style and
            // has an icon is taken to show the icon alone.
            if (text.isEmpty() || tool->toolButtonStyle() == Qt::ToolButtonIconOnly
                || (tool->toolButtonStyle() == Qt::ToolButtonFollowStyle && !tool->icon().isNull()))
                continue;
            extra = 4;
            if (tool->toolButtonStyle() == Qt::ToolButtonTextBesideIcon)
                extra += tool->iconSize().width() + 4;
            report(w, text, "width", TextWidth(w, text) + extra, w->width());
        } else if (auto *group = qobject_cast<QGroupBox *>(w)) {
            text = group->title();
            if (text.isEmpty())
                continue;
            // 8 pixels are allowed for what surrounds the title.
            report(w, text, "width", TextWidth(w, text) + 8, w->width());
        } else {
            // Edit fields, lists and plain containers are not judged, neither for their text nor
            // for the edge.
            continue;
        }
        // Nothing reaches over the dialog's edge.
        const QRect r(w->mapTo(dialog, QPoint(0, 0)), w->size());
        // The rectangle is in the dialog's coordinates, so a widget nested in a group box is
        // compared with the dialog and not with its parent.
        if (!inside.contains(r))
            faults << QStringLiteral("%1 \"%2\": outside the dialog").arg(w->metaObject()->className(), Shown(text));
    }
    return faults;
}

// The mnemonic letter of a text ("&Datei" gives "d"), empty without one.
QString Mnemonic(const QString &text)
{
    // Stops one short of the end, so a lone "&" as last character is no mnemonic and at(i + 1)
    // stays in range. In "A && &B" the pair is stepped over and the result is "b".
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&'))
            continue;
        // Lower case makes "&Datei" and "&drucken" claim the same letter.
        if (text.at(i + 1) != QLatin1Char('&'))
            return text.at(i + 1).toLower();
        ++i; // "&&" is a shown "&"
    }
    return QString();
}

// Each letter that more than one visible label, button or group title of the
// dialog claims, with the texts claiming it.
QStringList ClashingMnemonics(QWidget *dialog)
{
    // Sorted by letter, so the faults come out in the same order on each run.
    QMap<QString, QStringList> claims;
    for (QWidget *w : dialog->findChildren<QWidget *>()) {
        if (!w->isVisible() || w->window() != dialog)
            continue;
        QString text;
        // A label set to plain text shows "&" as it is and so claims no letter. For other labels
        // the text counts whether or not they have a buddy.
        if (auto *label = qobject_cast<QLabel *>(w))
            text = label->textFormat() == Qt::PlainText ? QString() : label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            text = button->text();
        else if (auto *group = qobject_cast<QGroupBox *>(w))
            text = group->title();
        const QString letter = Mnemonic(text);
        if (!letter.isEmpty())
            claims[letter] << text;
    }
    QStringList clashes;
    for (auto it = claims.cbegin(); it != claims.cend(); ++it)
        if (it->size() > 1)
            clashes << QStringLiteral("%1: %2").arg(it.key(), it->join(QLatin1String(", ")));
    return clashes;
}

using TCheck = std::function<void(QDialog *)>;

// The language a case runs in; the texts a caller hands a dialog are given in both.
TLanguage CaseLanguage = TLanguage::German;

// Picks by CaseLanguage at the moment of the call, so it belongs inside the Open functions, which
// run after SetUp. Called while the table is being built, it would give German for both languages.
QString L(const char *German, const char *English)
{
    return QString::fromUtf8(CaseLanguage == TLanguage::English ? English : German);
}

// One dialog and the way to bring it up. Open must pass the dialog to the check while it is
// visible and return once it is closed.
struct TDialogCase
{
    const char *Name;
    // Opens the dialog as the program does, runs Check on it when it is shown.
    std::function<void(const TCheck &)> Open;
};

void PrintTo(const TDialogCase &c, std::ostream *os) { *os << c.Name; }

using TDialogParam = std::tuple<TDialogCase, TLanguage>;

// Unset, not a number, zero or negative: 14 points are used.
int PointSize()
{
    bool ok = false;
    const int pt = qEnvironmentVariableIntValue("KARTAVO_DIALOG_PT", &ok);
    return ok && pt > 0 ? pt : 14;
}

const char *Code(TLanguage language) { return language == TLanguage::English ? "en" : "de"; }

// The dialogs in the language of the case, as the program installs it.
class DialogTexts : public ::testing::TestWithParam<TDialogParam>
{
protected:
    // The language is set before the test body runs, so dialogs and the texts from L agree.
    void SetUp() override
    {
        CaseLanguage = std::get<1>(GetParam());
        FTranslations = std::make_unique<TTranslations>(CaseLanguage);
    }
    // Drops the translations and goes back to German, so that a case leaves no language behind for
    // the next test.
    void TearDown() override
    {
        FTranslations.reset();
        CaseLanguage = TLanguage::German;
    }
    std::string Name() const
    {
        return std::string(std::get<0>(GetParam()).Name) + " (" + Code(CaseLanguage) + ")";
    }

private:
    std::unique_ptr<TTranslations> FTranslations;
};

// Sets the application font for as long as the object lives. The old font is copied before the
// change and put back even when the test leaves early.
class LargeFont
{
public:
    LargeFont() : FOldFont(QApplication::font())
    {
        QFont f = FOldFont;
        f.setPointSize(PointSize());
        QApplication::setFont(f);
    }
    ~LargeFont() { QApplication::setFont(FOldFont); }

private:
    QFont FOldFont;
};

TEST_P(DialogTexts, ShowEveryTextWholeAtALargeFont)
{
    const TDialogCase &c = std::get<0>(GetParam());
    // Must stand before Open, so that the dialogs are built and laid out with the large font.
    const LargeFont large;
    // Without this flag a dialog that never appears would pass, since its check would never run.
    bool shown = false;
    c.Open([&](QDialog *d) {
        shown = true;
        // Compared with an empty list rather than tested for emptiness, so that a failure prints
        // the faults themselves.
        EXPECT_EQ(CutTexts(d), QStringList()) << Name() << " at " << PointSize() << " pt";
        const QString shots = qEnvironmentVariable("KARTAVO_DIALOG_SHOTS");
        if (!shots.isEmpty()) {
            QDir().mkpath(shots);
            // PaperSize in English at 14 points is saved as "PaperSize-en-14pt.png". The picture
            // is taken before the dialog is closed.
            d->grab().save(QStringLiteral("%1/%2-%3-%4pt.png")
                               .arg(shots, QLatin1String(c.Name), QLatin1String(Code(CaseLanguage)))
                               .arg(PointSize()));
        }
        // Ends the modal call inside Open; otherwise it would wait for a user and the test would
        // not finish.
        d->reject();
    });
    EXPECT_TRUE(shown) << Name() << " was not shown";
}

TEST_P(DialogTexts, GiveEachMnemonicToOneControl)
{
    const TDialogCase &c = std::get<0>(GetParam());
    bool shown = false;
    // No large font here: letters do not depend on the size.
    c.Open([&](QDialog *d) {
        shown = true;
        EXPECT_EQ(ClashingMnemonics(d), QStringList()) << Name();
        d->reject();
    });
    EXPECT_TRUE(shown) << Name() << " was not shown";
}

// Has to be called before the dialog is opened, because a modal call returns only after closing.
// The check is copied into the callback, which runs later, when a dialog of class W is shown.
template <class W> void OnShown(const TCheck &check)
{
    WhenShown<W>([check](W *d) { check(d); });
}

// Each modal row prepares its check with OnShown and then makes the blocking call. Variables
// handed over by reference are locals of the row and outlive that call. A new dialog needs a row
// here to be covered by both tests.
const TDialogCase DialogTable[] = {
    {"FontDialog",
     [](const TCheck &check) {
         TPSFontDialog d;
         TPSFont font;
         OnShown<TPSFontDialog>(check);
         d.Execute(DefaultPos, font);
     }},
    {"TextEntry",
     [](const TCheck &check) {
         QString text = QStringLiteral("_a4");
         OnShown<TInputTextDialog>(check);
         InputText(DefaultPos, L("Suffix für Postscript-Datei", "Suffix of the PostScript File"),
                   L("Dateinamen-Suffix:", "File name suffix:"), text, true);
     }},
    {"PlotText",
     [](const TCheck &check) {
         QString text = QStringLiteral("m^2_");
         OnShown<TPlotTextDialog>(check);
         InputPlotText(DefaultPos, L("Text einfügen", "Insert Text"), L("Text:", "Text:"), true, text, QString(),
                       true);
     }},
    {"CharacterTable",
     [](const TCheck &check) {
         OnShown<TCharTableDialog>(check);
         SelectChar(DefaultPos, QString());
     }},
    {"Selection",
     [](const TCheck &check) {
         OnShown<TSelectDialog>(check);
         // These texts come through the folder dialog's own tr, so the translations in use are
         // measured and not a copy written here.
         ShowSelectDialog(TShellDirDialog::tr("Verzeichnis löschen"),
                          TShellDirDialog::tr("Lösche \"%1\"").arg(QLatin1String("/home/anna/Bilder/alt")),
                          mkConfirmation, TShellDirDialog::tr("Abbrechen"), -1, 0, QString(),
                          {TShellDirDialog::tr("Endgültig"), TShellDirDialog::tr("In Papierkorb")}, fsBold);
     }},
    {"FileFilter",
     [](const TCheck &check) {
         TFileFilterDialog d;
         QString filter = L("EPS-Dateien|*.eps|alle|*.*", "EPS files|*.eps|all|*.*");
         OnShown<TFileFilterDialog>(check);
         d.Execute(L("Dateitypen", "File Types"), filter);
     }},
    {"PaperSize",
     [](const TCheck &check) {
         TSizeDialog d;
         TFPoint size{21.0, 29.6};
         OnShown<TSizeDialog>(check);
         d.Execute(QStringLiteral("Kartavo (Vers. 3.3.1)"), L("Papiergröße", "Paper size"), size);
     }},
    {"PictureSize",
     [](const TCheck &check) {
         TFPoint size{12.5, 8.25};
         OnShown<TPictureSizeDialog>(check);
         InputPictureSize(L("Größe", "Size"), TFPoint{25.0, 16.5}, size);
     }},
    {"GridSpacing",
     [](const TCheck &check) {
         int value = 5;
         OnShown<TInputNumber>(check);
         InputInteger(QStringLiteral("Kartavo (Vers. 3.3.1)"), L("Raster in mm:", "Grid in mm:"), 1, 25, 1,
                      imFixed, value);
     }},
    {"FootnotePosition",
     [](const TCheck &check) {
         double x = 2.0, y = 1.0;
         OnShown<TInputDFloatDialog>(check);
         InputTwoFloats(DefaultPos, L("Position der Fußnote", "Footnote Position"),
                        L("Abstand von links:", "From the left edge:"), QStringLiteral("cm"),
                        L("Abstand von unten:", "From the bottom edge:"), QStringLiteral("cm"),
                        L("Abbrechen", "Cancel"), ffFixed, 5, 1, 5, 1, 0.2, 16.0, 0.2, 29.1, x, y);
     }},
    {"Folder",
     [](const TCheck &check) {
         // Declared before the dialog, so the folder still exists when the dialog is destroyed.
         QTemporaryDir tmp;
         TShellDirDialog d;
         d.cbxFiles->setChecked(true);
         QString dir = tmp.path();
         OnShown<TShellDirDialog>(check);
         d.Execute(L("Verzeichnis mit EPS-Dateien", "Folder of the EPS Files"), false, true, false, tmp.path(), dir);
     }},
    {"Output",
     [](const TCheck &check) {
         TPsPrintDialog d;
         QString file = QStringLiteral("Mosa.ps");
         TPrintMode mode = pmFile;
         OnShown<TPsPrintDialog>(check);
         d.Execute(QStringLiteral("LPT1"), QDir::tempPath(), file, mode);
     }},
    {"PrinterPorts",
     [](const TCheck &check) {
         TPortMapDialog d;
         TPortMapDialog::TPorts ports;
         // The three ports cover a queue, a device and no target. "Buero" is not among the
         // printers passed below, which offer only "Laser".
         ports[0].Kind = TPortTarget::ptQueue;
         ports[0].Queue = QStringLiteral("Buero");
         ports[1].Kind = TPortTarget::ptDevice;
         ports[1].Device = QStringLiteral("/dev/usb/lp0");
         ports[2].Kind = TPortTarget::ptNone;
         OnShown<TPortMapDialog>(check);
         d.Execute({{QStringLiteral("Laser"), QStringLiteral("HP LaserJet 4050"), true}}, ports);
     }},
    {"MissingPictures",
     [](const TCheck &check) {
         // Not modal: the list is shown beside the sheet.
         TMissingPicturesDialog d;
         d.ShowMissing({QStringLiteral("/home/anna/Bilder/karte.eps"), QStringLiteral("/home/anna/logo.pdf")},
                       QStringLiteral("/home/anna"), QString());
         // Shown first and checked directly afterwards: nothing blocks here, and the checks pass
         // over widgets that are not visible.
         d.show();
         check(&d);
     }},
};

// Pairs each dialog with both languages, and both tests above run on each pair.
INSTANTIATE_TEST_SUITE_P(Dialogs, DialogTexts,
                         ::testing::Combine(::testing::ValuesIn(DialogTable),
                                            ::testing::Values(TLanguage::German, TLanguage::English)),
                         [](const ::testing::TestParamInfo<TDialogParam> &info) {
                             // Gives names such as "PaperSize_en". GoogleTest takes only letters,
                             // digits and underscores here, and no name twice, so a row's Name
                             // must keep to that.
                             return std::string(std::get<0>(info.param).Name) + "_"
                                 + Code(std::get<1>(info.param));
                         });

} // namespace
