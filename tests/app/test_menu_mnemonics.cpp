// Every menu of the window, the context menus and their sub-menus included, gives
// each item a mnemonic of its own (Alt+letter reaches one item), in German and in
// English, with one box selected and with two (the alignment items change their texts).
#include "test_cmd_support.h"
#include "util/Translations.h"
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <ostream>
#include <string>

namespace {

// German pairs of texts that both stand exactly as the program prescribes them and
// share their mnemonic in the picture's context menu; Alt+letter there goes to the
// first. The English has none.
const QSet<QString> AllowedClashes{
    QStringLiteral("EpsPopup|Datei &ersetzen ..|&Einpassen .."),
    QStringLiteral("EpsPopup|&löschen|90° &links drehen"),
    QStringLiteral("EpsPopup|&Originalgröße|An&ordnen"),
};

struct TMnemonicCase
{
    const char *name;
    TLanguage language;
    int selected; // boxes selected when the menus are read
};

void PrintTo(const TMnemonicCase &c, std::ostream *os) { *os << c.name; }

class MenuMnemonics : public TFormTest, public ::testing::WithParamInterface<TMnemonicCase>
{
protected:
    void SetUp() override
    {
        Language = std::make_unique<TTranslations>(GetParam().language);
        TFormTest::SetUp();
    }
    void TearDown() override
    {
        TFormTest::TearDown();
        Language.reset();
    }
    std::unique_ptr<TTranslations> Language;

    // The clashes of one menu and, below it, of each sub-menu, as "menu|first|second".
    static void Collect(const QString &menu, const QList<QAction *> &actions, QStringList &clashes)
    {
        QHash<int, QString> taken;
        for (QAction *a : actions) {
            if (a->isSeparator())
                continue;
            const QKeySequence key = QKeySequence::mnemonic(a->text());
            if (!key.isEmpty()) {
                const int code = key[0].toCombined();
                if (taken.contains(code))
                    clashes << menu + QLatin1Char('|') + taken[code] + QLatin1Char('|') + a->text();
                else
                    taken.insert(code, a->text());
            }
            if (a->menu())
                Collect(a->menu()->title(), a->menu()->actions(), clashes);
        }
    }
};

TEST_P(MenuMnemonics, NoTwoItemsOfAMenuShareOne)
{
    const TMnemonicCase &c = GetParam();
    const QString eps = WriteEps(QStringLiteral("bild.eps"), 0, 0, 72, 72);
    AddBox(eps, btBoundingBox, {1, 1}, {4, 2});
    AddBox(eps, btBoundingBox, {6, 3}, {3, 5});
    std::vector<int> selection;
    for (int i = 0; i < c.selected; ++i)
        selection.push_back(i);
    Form->SheetView()->SetSelection(selection);

    QStringList clashes;
    Collect(QStringLiteral("menu bar"), Form->menuBar()->actions(), clashes);
    for (const char *name : {"EpsPopup", "TextPopup", "SelectionPopup"}) {
        auto *popup = Form->findChild<QMenu *>(QString::fromLatin1(name));
        ASSERT_TRUE(popup) << name;
        Collect(popup->objectName(), popup->actions(), clashes);
    }
    EXPECT_GT(Form->menuBar()->actions().size(), 5) << "the menu bar has its menus";

    QStringList unexpected;
    for (const QString &clash : clashes)
        if (!AllowedClashes.contains(clash))
            unexpected << clash;
    EXPECT_TRUE(unexpected.isEmpty()) << unexpected.join(QLatin1Char('\n')).toStdString();
    // An exception whose clash has gone is dropped from the list.
    if (c.language == TLanguage::German) {
        for (const QString &allowed : AllowedClashes)
            EXPECT_TRUE(clashes.contains(allowed)) << "no longer clashes: " << allowed.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Window, MenuMnemonics,
                         ::testing::Values(TMnemonicCase{"GermanOneBoxSelected", TLanguage::German, 1},
                                           TMnemonicCase{"GermanTwoBoxesSelected", TLanguage::German, 2},
                                           TMnemonicCase{"EnglishOneBoxSelected", TLanguage::English, 1},
                                           TMnemonicCase{"EnglishTwoBoxesSelected", TLanguage::English, 2}),
                         [](const ::testing::TestParamInfo<TMnemonicCase> &info) { return info.param.name; });

} // namespace
