#pragma once

#include <QIcon>
#include <QStyle>

// A standard icon of the widget style, made when it is first drawn and, where
// the style keeps its pictures as files, read one size at a time. Qt's styles
// read every size of an icon as soon as it is asked for (the 128 px pictures
// too), which took most of the main window's start-up for the icons of its
// ribbon. The icon looks as the style's own in every size and state.
QIcon IkonaStylu(QStyle::StandardPixmap ikona);
