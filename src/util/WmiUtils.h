#pragma once
#include <QString>

// Whether an optional system feature is switched on. Only Windows has a feature
// register to ask; elsewhere every feature counts as off.
bool IsFeatureEnabled(const QString &Name);
// The directory dialog offers network browsing only with the SMB1 client.
bool IsSmb1ClientEnabled();
