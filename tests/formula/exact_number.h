#pragma once
// An MPFR number of twice the bits of an extended one, for writing exact values in tests as
// formulas: derivatives, zeros, the points of a graph.

#include <mpfr.h>

namespace ExactNumber {

// The number, with the few operations that the tests' exact values are written in.
class Exact {
public:
    Exact() { mpfr_init2(value_, 128); }
    Exact(long double x) : Exact() { mpfr_set_ld(value_, x, MPFR_RNDN); }
    Exact(const Exact& other) : Exact() { mpfr_set(value_, other.value_, MPFR_RNDN); }
    Exact& operator=(const Exact& other) {
        mpfr_set(value_, other.value_, MPFR_RNDN);
        return *this;
    }
    ~Exact() { mpfr_clear(value_); }

    long double Rounded() const { return mpfr_get_ld(value_, MPFR_RNDN); }
    mpfr_ptr get() { return value_; }

    using Unary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
    using Binary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);
    Exact Apply(Unary f) const {
        Exact result;
        f(result.value_, value_, MPFR_RNDN);
        return result;
    }
    Exact Apply(Binary f, const Exact& right) const {
        Exact result;
        f(result.value_, value_, right.value_, MPFR_RNDN);
        return result;
    }

private:
    mpfr_t value_;
};

inline Exact operator+(const Exact& a, const Exact& b) {
    return a.Apply(mpfr_add, b);
}
inline Exact operator-(const Exact& a, const Exact& b) {
    return a.Apply(mpfr_sub, b);
}
inline Exact operator*(const Exact& a, const Exact& b) {
    return a.Apply(mpfr_mul, b);
}
inline Exact operator/(const Exact& a, const Exact& b) {
    return a.Apply(mpfr_div, b);
}
inline Exact Sin(const Exact& a) {
    return a.Apply(mpfr_sin);
}
inline Exact Cos(const Exact& a) {
    return a.Apply(mpfr_cos);
}
inline Exact Tan(const Exact& a) {
    return a.Apply(mpfr_tan);
}
inline Exact Exp(const Exact& a) {
    return a.Apply(mpfr_exp);
}
inline Exact Ln(const Exact& a) {
    return a.Apply(mpfr_log);
}
inline Exact Sqrt(const Exact& a) {
    return a.Apply(mpfr_sqrt);
}
inline Exact Sinh(const Exact& a) {
    return a.Apply(mpfr_sinh);
}
inline Exact Cosh(const Exact& a) {
    return a.Apply(mpfr_cosh);
}
inline Exact Pow(const Exact& a, const Exact& b) {
    return a.Apply(mpfr_pow, b);
}

inline Exact Pi() {
    Exact result;
    mpfr_const_pi(result.get(), MPFR_RNDN);
    return result;
}

} // namespace ExactNumber
