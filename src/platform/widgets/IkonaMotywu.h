#pragma once

#include <QIcon>
#include <QString>

// The desktop theme's icon of that name, as QIcon::fromTheme() gives it: the
// same picture at every size and in every state. Where the theme keeps the
// picture as PNG and its folders have their caches, the icon is found from the
// caches and each picture read when first drawn, with libpng (MotywIkon.h
// says why); anything else, an SVG picture among them, comes from Qt's loader.
// Null when the theme has no such icon, as QIcon::fromTheme(), and when a
// cache of the theme turns out damaged.
QIcon IkonaMotywu(const QString& nazwa);
