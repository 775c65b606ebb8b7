#pragma once
#include <QComboBox>
#include <QList>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class QAction;
class TIniFile;
class QActionGroup;

// A most-recently-used list of strings, most recent first. It mirrors itself as
// numbered items ("1 entry", "2 entry" ... in hexadecimal) into a menu, and
// optionally into a second menu and into another string list, and persists in an
// INI section as History0, History1, ... Entries compare without regard to case.
class THistoryList : public QObject
{
    Q_OBJECT
public:
    using TAutoItemClick = std::function<void(QObject *Sender, const QString &MenuText)>;
    using TAutoItemClickIndex = std::function<void(QObject *Sender, int Index)>;

    explicit THistoryList(QObject *Parent = nullptr);
    ~THistoryList() override;

    // The string list.
    int Count() const { return FItems.size(); }
    const QStringList &Strings() const { return FItems; }
    QString operator[](int Index) const { return FItems.at(Index); }
    int IndexOf(const QString &S) const;

    void AddString(const QString &S);
    void RemString(const QString &S);
    // Removes the menu items and the entries of the attached list, then empties
    // the list; the menu is not rebuilt.
    void ClearAll();
    // Checks the menu item of S; false when S is not in the list.
    bool SelectMenuItem(const QString &S);
    // False when the file could not be written.
    bool SaveToIni(const QString &IniName, const QString &IniSection, bool Erase);
    // Into an open file, written with the rest of it.
    void SaveToIni(TIniFile &Ini, const QString &IniSection, bool Erase) const;
    // Does not touch the menu: load before attaching it.
    void LoadFromIni(const QString &IniName, const QString &IniSection);
    void AssignList(const QStringList &AList);

    int MaxLen() const { return FMaxLen; }
    void SetMaxLen(int Value);
    void SetMenu(QMenu *AMenu);
    void SetMenu2(QMenu *AMenu);
    void SetStrList(QStringList *AList);
    void SetRadioMenu(bool Value) { FRadioMenu = Value; }
    void SetOnAutoItemClick(TAutoItemClick Handler) { FOnAutoItemClick = std::move(Handler); }
    void SetOnAutoItemClickIndex(TAutoItemClickIndex Handler) { FOnAutoItemClickIndex = std::move(Handler); }

    // The click handler of every entry item.
    virtual void MenuItemClick(QAction *Item);

    // The caption of entry Index, for example "B entry" for the eleventh.
    static QString ItemCaption(int Index, const QString &Entry);

private:
    void insertTop(const QString &S);
    void rebuild();
    void buildMenuItems();
    void removeMenuItems();
    void rebuildList();
    void removeListEntries();
    QAction *copyItem(QAction *Item);

    QStringList FItems;
    QPointer<QMenu> FMenu;
    QPointer<QMenu> FMenu2;
    QStringList *FList = nullptr;
    int SeparatorCount = 0;
    int ListSizeBefore = 0;
    int MenuSizeBefore = 0;
    TAutoItemClick FOnAutoItemClick;
    TAutoItemClickIndex FOnAutoItemClickIndex;
    bool FRadioMenu = false;
    QString FCheckedItem;
    int FMaxLen = 15;
    QList<QAction *> FOwnItems; // items this list created, in FMenu and FMenu2
    QActionGroup *FGroup = nullptr;
};

// A combo box whose drop-down list is a history. Leaving the field puts its text
// at the top of the history (AutoUpdate); while the history is empty the combo
// is a plain edit field without drop-down button. With IniFileName and
// IniSection set the history is saved there when the combo is destroyed.
class THistoryCombo : public QComboBox
{
    Q_OBJECT
public:
    explicit THistoryCombo(QWidget *Parent = nullptr);
    ~THistoryCombo() override;

    void LoadFromIni(const QString &IniName, const QString &IniSection);
    void AssignList(const QStringList &AList);
    void AddItem(const QString &S);
    void DeleteItem(const QString &S);
    // Index of the first entry that begins with AText (ignoring case), or -1.
    int FindItem(const QString &AText) const;
    void UpdateList();
    // Saves the history to IniFileName/IniSection; false when writing failed.
    bool SaveHistory();

    void SetAutoUpdate(bool Value) { FAutoUpdate = Value; }
    void SetMaxItems(int Value) { FHistoryList->SetMaxLen(Value); }
    THistoryList *HistoryList() const { return FHistoryList; }
    bool Modified() const { return FModified; }
    void SetReadOnly(bool Value);
    // True while the combo offers its list (history not empty, not read-only).
    bool HasDropDown() const { return FDropDown; }

    void showPopup() override;

protected:
    void focusInEvent(QFocusEvent *Event) override;
    void focusOutEvent(QFocusEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;
    void wheelEvent(QWheelEvent *Event) override;

private:
    void setDropDown(bool Value);

    QString FSaveText;
    bool FReadOnly = false;
    bool FModified = false;
    bool FAutoUpdate = true;
    QString FIniFileName;
    QString FIniSection;
    THistoryList *FHistoryList;
    bool FDropDown = true;
    bool FEntered = false; // between entering and leaving the field
};
