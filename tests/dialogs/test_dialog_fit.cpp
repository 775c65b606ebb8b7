// Every dialog at a large font: no label or button shows less than its whole text.
// With KARTAVO_DIALOG_SHOTS=folder each shown dialog is also saved there as a
// picture, and KARTAVO_DIALOG_PT chooses another point size (for looking at them).
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

#include "WhenShown.h"

#include "controls/DialogUtils.h"
#include "dialogs/CharTableDlg.h"
#include "dialogs/FileFilterDlg.h"
#include "dialogs/InpDFloat.h"
#include "dialogs/InpText.h"
#include "dialogs/NumDlg.h"
#include "dialogs/PSFontDlg.h"
#include "dialogs/PlotTextDlg.h"
#include "dialogs/PsPrintDlg.h"
#include "dialogs/SelectDlg.h"
#include "dialogs/ShellDirDlg.h"
#include "dialogs/Sizedlg.h"

namespace {

// The text as the control shows it: "&" marks a mnemonic, "&&" is one "&".
QString Shown(QString text)
{
    text.replace(QLatin1String("&&"), QString(QChar(0xE000)));
    text.remove(QLatin1Char('&'));
    text.replace(QChar(0xE000), QLatin1Char('&'));
    return text;
}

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
    const auto report = [&](const QWidget *w, const QString &text, const char *what, int need, int have) {
        if (need > have)
            faults << QStringLiteral("%1 \"%2\": %3 %4 > %5")
                          .arg(w->metaObject()->className(), Shown(text), QLatin1String(what))
                          .arg(need)
                          .arg(have);
    };
    const QRect inside = dialog->rect();
    for (QWidget *w : dialog->findChildren<QWidget *>()) {
        if (!w->isVisible() || w->window() != dialog)
            continue;
        QString text;
        int extra = 0;
        const QStyle *st = w->style();
        if (auto *label = qobject_cast<QLabel *>(w)) {
            text = label->text();
            if (text.isEmpty() || label->wordWrap() || Qt::mightBeRichText(text))
                continue;
            const QRect room = label->contentsRect().marginsRemoved(
                QMargins(label->margin(), label->margin(), label->margin(), label->margin()));
            report(w, text, "width", TextWidth(w, text), room.width());
            const int lines = int(text.count(QLatin1Char('\n'))) + 1;
            report(w, text, "height", lines * QFontMetrics(w->font()).height(), room.height());
        } else if (auto *check = qobject_cast<QCheckBox *>(w)) {
            text = check->text();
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
            if (!push->icon().isNull())
                extra += push->iconSize().width() + 4;
            report(w, text, "width", TextWidth(w, text) + extra, w->width());
        } else if (auto *tool = qobject_cast<QToolButton *>(w)) {
            text = tool->text();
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
            report(w, text, "width", TextWidth(w, text) + 8, w->width());
        } else {
            continue;
        }
        // Nothing reaches over the dialog's edge.
        const QRect r(w->mapTo(dialog, QPoint(0, 0)), w->size());
        if (!inside.contains(r))
            faults << QStringLiteral("%1 \"%2\": outside the dialog").arg(w->metaObject()->className(), Shown(text));
    }
    return faults;
}

using TCheck = std::function<void(QDialog *)>;

struct TDialogCase
{
    const char *Name;
    // Opens the dialog as the program does, runs Check on it when it is shown.
    std::function<void(const TCheck &)> Open;
};

void PrintTo(const TDialogCase &c, std::ostream *os) { *os << c.Name; }

int PointSize()
{
    bool ok = false;
    const int pt = qEnvironmentVariableIntValue("KARTAVO_DIALOG_PT", &ok);
    return ok && pt > 0 ? pt : 14;
}

class DialogsAtALargeFont : public ::testing::TestWithParam<TDialogCase>
{
protected:
    void SetUp() override
    {
        FOldFont = QApplication::font();
        QFont f = FOldFont;
        f.setPointSize(PointSize());
        QApplication::setFont(f);
    }
    void TearDown() override { QApplication::setFont(FOldFont); }

private:
    QFont FOldFont;
};

TEST_P(DialogsAtALargeFont, ShowEveryTextWhole)
{
    const TDialogCase &c = GetParam();
    bool shown = false;
    c.Open([&](QDialog *d) {
        shown = true;
        EXPECT_EQ(CutTexts(d), QStringList()) << c.Name << " at " << PointSize() << " pt";
        const QString shots = qEnvironmentVariable("KARTAVO_DIALOG_SHOTS");
        if (!shots.isEmpty()) {
            QDir().mkpath(shots);
            d->grab().save(QStringLiteral("%1/%2-%3pt.png").arg(shots, QLatin1String(c.Name)).arg(PointSize()));
        }
        d->reject();
    });
    EXPECT_TRUE(shown) << c.Name << " was not shown";
}

template <class W> void OnShown(const TCheck &check)
{
    WhenShown<W>([check](W *d) { check(d); });
}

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
         InputText(DefaultPos, QStringLiteral("Suffix für Postscript-Datei"), QStringLiteral("Dateinamen-Suffix:"), text,
                   true);
     }},
    {"PlotText",
     [](const TCheck &check) {
         QString text = QStringLiteral("m^2_");
         OnShown<TPlotTextDialog>(check);
         InputPlotText(DefaultPos, QStringLiteral("Text einfügen"), QStringLiteral("Text:"), true, text, QString(), true);
     }},
    {"CharacterTable",
     [](const TCheck &check) {
         OnShown<TCharTableDialog>(check);
         SelectChar(DefaultPos, QString());
     }},
    {"Selection",
     [](const TCheck &check) {
         OnShown<TSelectDialog>(check);
         ShowSelectDialog(QStringLiteral("Verzeichnis löschen"), QStringLiteral("Lösche \"/home/anna/Bilder/alt\""),
                          mkConfirmation, QStringLiteral("Abbrechen"), -1, 0, QString(),
                          {QStringLiteral("Endgültig"), QStringLiteral("In Papierkorb")}, fsBold);
     }},
    {"FileFilter",
     [](const TCheck &check) {
         TFileFilterDialog d;
         QString filter = QStringLiteral("EPS-Dateien|*.eps|alle|*.*");
         OnShown<TFileFilterDialog>(check);
         d.Execute(QStringLiteral("Dateitypen"), filter);
     }},
    {"PaperSize",
     [](const TCheck &check) {
         TSizeDialog d;
         TFPoint size{21.0, 29.6};
         OnShown<TSizeDialog>(check);
         d.Execute(QStringLiteral("Kartavo (Vers. 3.3.1)"), QStringLiteral("Papiergröße"), size);
     }},
    {"GridSpacing",
     [](const TCheck &check) {
         int value = 5;
         OnShown<TInputNumber>(check);
         InputInteger(QStringLiteral("Kartavo (Vers. 3.3.1)"), QStringLiteral("Raster in mm:"), 1, 25, 1, imFixed,
                      value);
     }},
    {"FootnotePosition",
     [](const TCheck &check) {
         double x = 2.0, y = 1.0;
         OnShown<TInputDFloatDialog>(check);
         InputTwoFloats(DefaultPos, QStringLiteral("Position der Fußnote"), QStringLiteral("Abstand von links:"),
                        QStringLiteral("cm"), QStringLiteral("Abstand von unten:"), QStringLiteral("cm"),
                        QStringLiteral("Abbrechen"), ffFixed, 5, 1, 5, 1, 0.2, 16.0, 0.2, 29.1, x, y);
     }},
    {"Folder",
     [](const TCheck &check) {
         QTemporaryDir tmp;
         TShellDirDialog d;
         d.cbxFiles->setChecked(true);
         QString dir = tmp.path();
         OnShown<TShellDirDialog>(check);
         d.Execute(QStringLiteral("Verzeichnis mit EPS-Dateien"), false, true, false, tmp.path(), dir);
     }},
    {"Output",
     [](const TCheck &check) {
         TPsPrintDialog d;
         QString file = QStringLiteral("Mosa.ps");
         TPrintMode mode = pmFile;
         OnShown<TPsPrintDialog>(check);
         d.Execute(QStringLiteral("LPT1"), QDir::tempPath(), file, mode);
     }},
};

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogsAtALargeFont, ::testing::ValuesIn(DialogTable),
                         [](const ::testing::TestParamInfo<TDialogCase> &info) { return std::string(info.param.Name); });

} // namespace
