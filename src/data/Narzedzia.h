#pragma once

#include <QString>

// A new GUID in registry form: "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper case.
QString NowyGUID();

// "C:\\a\\raport.2020.pdf" and "/a/raport.2020.pdf" both give "raport.2020".
QString NazwaPlikuBezRozszerzenia(const QString& path);
