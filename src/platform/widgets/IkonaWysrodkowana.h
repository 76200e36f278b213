#pragma once

#include <QIcon>

// An icon drawn at exactly the size asked for: a picture smaller than that is
// centred on a clear square instead of being drawn smaller. A tool button puts
// its caption right under its icon's picture, so a row of buttons whose icons
// come in different sizes (a theme without some size, a style picture kept in
// 16 px only) would have its captions at different heights.
QIcon IkonaWysrodkowana(const QIcon& zrodlo);
