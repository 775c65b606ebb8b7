#pragma once
#include <QString>

// Why a file operation failed, in the program's own words (German) whatever
// the locale: the errno of the failed call.
QString ErrorReason(int errorCode);
