#pragma once

class QPrinter;

// The one current printer of the program: printouts and prescription forms
// go to it, the printer set-up changes it.
QPrinter& BiezacaDrukarka();
