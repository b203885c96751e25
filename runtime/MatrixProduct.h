#pragma once
// The product of two 4x4 matrices, four numbers at a time. It does glm's own arithmetic in
// glm's order: each column of a * b is a[0] * b[i][0] + a[1] * b[i][1] + a[2] * b[i][2] +
// a[3] * b[i][3], added from the left. The same multiplications and additions in the same
// order give the same bits, so world transforms (and everything the game decides from
// them) come out exactly as with glm's operator*, only with a quarter of the instructions:
// glm works one number at a time here. Compilers without vector arithmetic for a target
// still get the right numbers, one lane after another.
#include <cstring>

#include <glm/glm.hpp>

namespace rt {

namespace matrix_detail {

typedef float Lanes __attribute__((vector_size(16)));

inline Lanes load(const glm::vec4& v) {
    Lanes l;
    std::memcpy(&l, &v, sizeof l);
    return l;
}

inline Lanes splat(float f) {
    return Lanes{f, f, f, f};
}

}  // namespace matrix_detail

inline glm::mat4 multiply(const glm::mat4& a, const glm::mat4& b) {
    using namespace matrix_detail;
    const Lanes a0 = load(a[0]), a1 = load(a[1]), a2 = load(a[2]), a3 = load(a[3]);
    glm::mat4 out;
    for (int i = 0; i < 4; ++i) {
        const glm::vec4& c = b[i];
        const Lanes column =
            ((a0 * splat(c[0]) + a1 * splat(c[1])) + a2 * splat(c[2])) + a3 * splat(c[3]);
        std::memcpy(&out[i], &column, sizeof column);
    }
    return out;
}

}  // namespace rt
