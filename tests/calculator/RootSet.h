// SPDX-License-Identifier: GPL-3.0-or-later
// 200 equations F(x) = 0 with their known real roots in [-60, 60] (degrees for the angles):
// polynomials with spread, close (1e-4 apart) and double roots, expanded polynomials,
// trigonometric equations with roots and poles at the range's ends, and a few others. Shared by
// the root finder's test and its benchmark.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace calquor::rootset {

struct KnownRoots {
    std::string strFx;
    std::vector<double> roots; // increasing
};

// "(x-2.5)" or "(x+3)" for the root written as strRoot.
inline std::string Factor(const std::string& strRoot) {
    const bool bNegative = strRoot[0] == '-';
    std::string str = bNegative ? "(x+" : "(x-";
    str.append(strRoot, bNegative ? 1 : 0, std::string::npos);
    str.push_back(')');
    return str;
}

inline std::string Decimal(double d, int nDecimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", nDecimals, d);
    return buf;
}

// Roots written as decimals, each factor raised to its multiplicity.
inline KnownRoots Product(const std::vector<std::string>& strRoots, int nPower = 1) {
    KnownRoots k;
    for (const std::string& strRoot : strRoots) {
        if (!k.strFx.empty()) k.strFx += "*";
        k.strFx += Factor(strRoot);
        if (nPower > 1) {
            k.strFx.push_back('^');
            k.strFx.append(std::to_string(nPower));
        }
        k.roots.push_back(std::stod(strRoot));
    }
    return k;
}

// Every multiple of dPeriod plus dOffset in [-60, 60].
inline std::vector<double> Multiples(double dOffset, double dPeriod) {
    std::vector<double> roots;
    for (int m = -200; m <= 200; ++m) {
        const double d = dOffset + m * dPeriod;
        if (d >= -60 - 1e-12 && d <= 60 + 1e-12) roots.push_back(d);
    }
    return roots;
}

inline std::vector<KnownRoots> RootSet() {
    std::vector<KnownRoots> set;
    // Products of 1 to 4 spread factors.
    for (int k = 0; k < 40; ++k) {
        std::vector<std::string> strRoots;
        for (int j = 0; j <= k % 4; ++j)
            strRoots.push_back(Decimal(-55 + ((k * 37 + j * 53) % 1100) / 10.0, 1));
        KnownRoots r = Product(strRoots);
        std::sort(r.roots.begin(), r.roots.end());
        r.roots.erase(std::unique(r.roots.begin(), r.roots.end()), r.roots.end());
        set.push_back(r);
    }
    // Close roots: pairs 1e-4 to 1e-3 apart, and triples 0.1 apart.
    const double adGap[] = {1e-4, 2e-4, 5e-4, 1e-3};
    for (int k = 0; k < 24; ++k) {
        const double a = -50 + k * 4.3;
        set.push_back(Product({Decimal(a, 4), Decimal(a + adGap[k % 4], 4)}));
    }
    for (int k = 0; k < 6; ++k) {
        const double a = -40 + k * 15.1;
        set.push_back(Product({Decimal(a, 1), Decimal(a + 0.1, 1), Decimal(a + 0.2, 1)}));
    }
    // Double roots, alone, beside a simple root, two of them, and a triple root.
    for (int k = 0; k < 30; ++k) {
        const std::string a = Decimal(-45 + k * 3.07, 2);
        const std::string b = Decimal(-45 + k * 3.07 + 0.5 + k % 3, 2);
        KnownRoots r;
        switch (k % 4) {
        case 0:
            r = Product({a}, 2);
            break;
        case 1:
            r = Product({a}, 2);
            r.strFx.push_back('*');
            r.strFx.append(Factor(b));
            r.roots.push_back(std::stod(b));
            break;
        case 2:
            r = Product({a, b}, 2);
            break;
        default:
            r = Product({a}, 3);
            break;
        }
        set.push_back(r);
    }
    // Expanded polynomials.
    const double s2 = std::sqrt(2.0), s3 = std::sqrt(3.0), s5 = std::sqrt(5.0);
    const std::vector<KnownRoots> expanded = {
        {"x^2-3600", {-60, 60}},
        {"x^3-0.01*x", {-0.1, 0, 0.1}},
        {"x^2-0.000001", {-0.001, 0.001}},
        {"x^2-5*x+6", {2, 3}},
        {"x^2-2", {-s2, s2}},
        {"x^3-2", {std::cbrt(2.0)}},
        {"x*x-2*x+1", {1}},
        {"x^4-5*x^2+4", {-2, -1, 1, 2}},
        {"x^2-x-1", {(1 - s5) / 2, (1 + s5) / 2}},
        {"x^3-3*x", {-s3, 0, s3}},
        {"x*x-3*x-10", {-2, 5}},
        {"x^2+1", {}},
        {"x^2+0.000001", {}},
        {"x^4", {0}},
        {"x^5-x", {-1, 0, 1}},
        {"x^3-6*x^2+11*x-6", {1, 2, 3}},
        {"x^2-4*x+4", {2}},
        {"4*x^2-4*x+1", {0.5}},
        {"x^3-x^2", {0, 1}},
        {"x^2-2500", {-50, 50}},
        {"0.001*x^2-1", {-std::sqrt(1000.0), std::sqrt(1000.0)}},
        {"x^3+x+1", {-0.6823278038280193}},
        {"x^2-1e-8", {-1e-4, 1e-4}},
        {"1000000*x^2-1", {-0.001, 0.001}},
        {"x^6-1", {-1, 1}},
    };
    set.insert(set.end(), expanded.begin(), expanded.end());
    // Trigonometric, in degrees: roots at the range's ends, poles that are no roots.
    for (int k = 1; k <= 12; ++k)
        set.push_back({"sin(" + std::to_string(k) + "*x)", Multiples(0, 180.0 / k)});
    for (int k = 1; k <= 10; ++k)
        set.push_back({"cos(" + std::to_string(k) + "*x)", Multiples(90.0 / k, 180.0 / k)});
    const std::vector<KnownRoots> trig = {
        {"sin(x)-0.5", {30}},
        {"sin(2*x)-0.5", {15}},
        {"cos(x)-0.5", {-60, 60}},
        {"tan(x)-1", {45}},
        {"tan(2*x)", {0}},
        {"tan(3*x)", {-60, 0, 60}},
        {"tan(4*x)-1", Multiples(11.25, 45)},
        {"sin(x)^2", {0}},
        {"1-cos(x)", {0}},
        {"sin(x)*cos(x)", {0}},
        {"2*sin(x)-1", {30}},
        {"sin(3*x)+sin(x)", Multiples(0, 90)},
        {"cos(x)-sin(x)", {45}},
    };
    set.insert(set.end(), trig.begin(), trig.end());
    // The ends of the range.
    const std::vector<KnownRoots> ends = {
        {"x-60", {60}},
        {"x+60", {-60}},
        {"60-x", {60}},
        {"(x-60)*(x+60)", {-60, 60}},
        {"(x-59.9999)*(x-60)", {59.9999, 60}},
        {"(x+60)*(x+59.9999)", {-60, -59.9999}},
        {"(x-60)^2", {60}},
        {"(x+60)^2", {-60}},
        {"x-60.0001", {}},
        {"x+60.0001", {}},
        {"x-100", {}},
        {"(x-60)*(x-61)", {60}},
        {"(x+61)*(x+60)*(x-60)", {-60, 60}},
        {"(x-60)^2*(x+60)", {-60, 60}},
        {"sin(x)+2", {}},
    };
    set.insert(set.end(), ends.begin(), ends.end());
    // Others: exponentials, logarithms, roots, a pole and a kink.
    const std::vector<KnownRoots> others = {
        {"exp(x)-10", {std::log(10.0)}},
        {"ln(x)-1", {std::exp(1.0)}},
        {"sqrt(x)-2", {4}},
        {"cbrt(x)+2", {-8}},
        {"x^(1/3)-1.5", {3.375}},
        {"2^x-8", {3}},
        {"exp(-x)-2", {-std::log(2.0)}},
        {"lg(x)-1", {10}},
        {"x*exp(x)-1", {0.5671432904097838}},
        {"abs(x)-3", {-3, 3}},
        {"1/(x-0.3)", {}},
        {"1/x-2", {0.5}},
        {"x/(x*x+1)", {0}},
        {"(x-1)/(x+1)", {1}},
        {"exp(x)-exp(1)", {1}},
        {"ln(x*x)", {-1, 1}},
        {"x^(2/3)-4", {-8, 8}},
        {"root(x,5)+2", {-32}},
        {"e^x-2", {std::log(2.0)}},
        {"x-pi", {3.141592653589793}},
        {"x^2-pi", {-std::sqrt(3.141592653589793), std::sqrt(3.141592653589793)}},
        {"abs(x-2)", {2}},
        {"sqrt(x*x+1)-2", {-s3, s3}},
        {"exp(x)-x-2", {-1.8414056604369609, 1.1461932206205827}},
        {"x-cos(x)", {0.9998477415310881}},
    };
    set.insert(set.end(), others.begin(), others.end());
    return set;
}

} // namespace calquor::rootset
