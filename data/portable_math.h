// The elementary functions of the photon histories and the spectrum, computed here from
// additions, multiplications and divisions alone, so that they give the same bits on
// every machine.
//
// The system's own functions do not: glibc chooses among builds of exp, log, sin, cos and
// atan by the processor's features when the program loads (with fused multiply-adds where
// the processor has them), and Windows and the browser have libraries of their own. Each
// differs from the others in the last bit for a few arguments in a thousand, and one
// different last bit changes which random number decides a photon's next step. No
// packaged library builds for Linux, MinGW and emscripten alike, so the program carries
// these few.
//
// Each is faithfully rounded (within one unit in the last place) over the arguments the
// program forms; the tests measure that against long double.
#pragma once

namespace vumo::portable_math {

double Exp(double x);
double Log(double x);
double Sin(double x);
double Cos(double x);
double Tan(double x);
double Atan(double x);

}  // namespace vumo::portable_math
