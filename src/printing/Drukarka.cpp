/*
 * One high-resolution printer, made on first call and shared afterwards.
 */
#include "printing/Drukarka.h"

#include <QPrinter>

QPrinter& BiezacaDrukarka()
{
    static QPrinter drukarka(QPrinter::HighResolution);
    return drukarka;
}
