#pragma once

// The targets of a benchmark program: each figure beside the bare work it is
// measured against in the same run, their ratio and the target, printed
// together at the end of the run.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

struct Cel {
    std::string co;
    double wynikMs;
    double odniesienieMs;
    std::string odniesienie; // what the bare work is
    double stosunekDocelowy; // 0: the target is the time alone
    double czasDocelowyMs;   // 0: the target is the ratio alone; both 0: a figure
                             // printed for comparison, with no target of its own
};

inline std::vector<Cel>& cele()
{
    static std::vector<Cel> wszystkie;
    return wszystkie;
}

inline double mediana(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A benchmark function runs more than once: its last run counts.
inline void dodajCel(Cel c)
{
    for (Cel& jest : cele())
        if (jest.co == c.co) {
            jest = std::move(c);
            return;
        }
    cele().push_back(std::move(c));
}

inline void wypiszCele()
{
    if (cele().empty())
        return;
    std::printf("\nCele (mediany):\n");
    for (const Cel& c : cele()) {
        const double stosunek = c.odniesienieMs > 0 ? c.wynikMs / c.odniesienieMs : 0;
        std::string cel;
        bool spelniony = true;
        if (c.stosunekDocelowy > 0) {
            cel += "stosunek <= " + std::to_string(c.stosunekDocelowy).substr(0, 4);
            spelniony = spelniony && stosunek <= c.stosunekDocelowy;
        }
        if (c.czasDocelowyMs > 0) {
            cel += std::string(cel.empty() ? "" : ", ") + "< " +
                   std::to_string(int(c.czasDocelowyMs)) + " ms";
            spelniony = spelniony && c.wynikMs < c.czasDocelowyMs;
        }
        if (cel.empty()) {
            std::printf("  %s: %.1f ms; %s: %.1f ms; stosunek %.2f; bez celu\n", c.co.c_str(),
                        c.wynikMs, c.odniesienie.c_str(), c.odniesienieMs, stosunek);
            continue;
        }
        std::printf("  %s: %.1f ms; %s: %.1f ms; stosunek %.2f; cel %s: %s\n", c.co.c_str(),
                    c.wynikMs, c.odniesienie.c_str(), c.odniesienieMs, stosunek, cel.c_str(),
                    spelniony ? "spełniony" : "NIE SPEŁNIONY");
    }
}
