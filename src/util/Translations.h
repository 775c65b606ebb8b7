#pragma once
// The translators of a language, installed in the running application for as
// long as this object lives: the program's own English (the source texts are
// German) and the toolkit's texts in the same language, so that its dialogs and
// buttons follow. Each translator reads its file when the first text is asked of
// it: a program that prints nothing reads none.

#include "util/Language.h"
#include <memory>
#include <vector>

class QTranslator;

class TTranslations
{
public:
    // The application object must exist. Without QtTexts only the program's own
    // (a program that shows none of Qt's dialogs: German then installs nothing).
    explicit TTranslations(TLanguage Language, bool QtTexts = true);
    ~TTranslations();
    TTranslations(const TTranslations &) = delete;
    TTranslations &operator=(const TTranslations &) = delete;

private:
    std::vector<std::unique_ptr<QTranslator>> FInstalled;
};

// Where the program's own translation is looked for: the shared folder of an
// installed program (PREFIX/share/kartavo/translations), else the copy built into it.
QString OwnTranslationFolder();
