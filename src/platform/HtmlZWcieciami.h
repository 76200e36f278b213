#pragma once

#include <QString>

// The labels of the patient's data mark their tab stops the way the old HTML
// label component did (<IND x="20">, <BR>). Qt's labels know no such stops, so
// the text is turned into Qt rich text: each line a table row, each stop a
// column starting at its x.
QString HtmlZWcieciami(const QString& tekst);
