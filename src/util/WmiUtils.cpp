/*
 * Reports every optional system feature as off, whatever its name.
 */
#include "util/WmiUtils.h"

bool IsFeatureEnabled(const QString &Name)
{
    Q_UNUSED(Name);
    return false;
}

bool IsSmb1ClientEnabled() { return IsFeatureEnabled(QStringLiteral("SMB1Protocol-Client")); }
