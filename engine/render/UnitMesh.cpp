/*
 * Builds the fixed set of unit shapes as flat faces and hands out one shared copy of each. Every
 * shape is centred on the origin and stays within -0.5 to 0.5 on each axis. A face does not hold
 * its corners: it names a run in the mesh's shared corner list, whose entries are in turn indices
 * into the positions. The builders fill the positions first and then add faces, most of them
 * through AddFace, and UnitMesh::Of keeps the results.
 */
#include "engine/render/UnitMesh.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Appends one face, whose corners must be listed in order around its edge. The normal is taken
// from the caller, not worked out from the corners, and may have any length above zero: the
// wedge's {0, 1, -1} is stored as about {0, 0.71, -0.71}.
void AddFace(UnitMesh& mesh, std::initializer_list<int> corners, Vector3 normal, bool doubleSided = false) {
    UnitMesh::Face face;
    // Read before the corners are appended, so it is the index of this face's first one: the box's
    // second face starts at 4.
    face.firstCorner = static_cast<int>(mesh.corners.size());
    face.cornerCount = static_cast<int>(corners.size());
    face.normal = normal.Normalized();
    face.doubleSided = doubleSided;
    mesh.corners.insert(mesh.corners.end(), corners);
    mesh.faces.push_back(face);
}

UnitMesh BuildBox() {
    UnitMesh m;
    m.positions = {{-.5f, -.5f, -.5f}, {.5f, -.5f, -.5f}, {.5f, .5f, -.5f}, {-.5f, .5f, -.5f},
                   {-.5f, -.5f, .5f},  {.5f, -.5f, .5f},  {.5f, .5f, .5f},  {-.5f, .5f, .5f}};
    AddFace(m, {0, 1, 2, 3}, {0, 0, -1});
    AddFace(m, {5, 4, 7, 6}, {0, 0, 1});
    AddFace(m, {4, 0, 3, 7}, {-1, 0, 0});
    AddFace(m, {1, 5, 6, 2}, {1, 0, 0});
    AddFace(m, {3, 2, 6, 7}, {0, 1, 0});
    AddFace(m, {4, 5, 1, 0}, {0, -1, 0});
    return m;
}

UnitMesh BuildQuad() {
    UnitMesh m;
    m.positions = {{-.5f, 0, -.5f}, {.5f, 0, -.5f}, {.5f, 0, .5f}, {-.5f, 0, .5f}};
    // The only double-sided face here; a flat sheet has no inside to hide, so it must show from
    // below too.
    AddFace(m, {0, 1, 2, 3}, {0, 1, 0}, true);
    return m;
}

UnitMesh BuildWedge() {
    UnitMesh m;
    m.positions = {{-.5f, -.5f, -.5f}, {.5f, -.5f, -.5f}, {.5f, -.5f, .5f},
                   {-.5f, -.5f, .5f},  {-.5f, .5f, .5f},  {.5f, .5f, .5f}};
    AddFace(m, {0, 1, 2, 3}, {0, -1, 0});
    AddFace(m, {3, 2, 5, 4}, {0, 0, 1});
    // The slope climbs from the low edge at z = -0.5 to the high edge at z = 0.5, so it faces up
    // and towards -z.
    AddFace(m, {0, 4, 5, 1}, {0, 1, -1});
    AddFace(m, {0, 3, 4}, {-1, 0, 0});
    AddFace(m, {1, 5, 2}, {1, 0, 0});
    return m;
}

// Each step round the circle adds two positions, the bottom one at 2 * i and the top one at 2 * i
// + 1; the sides and both caps rely on this numbering.
UnitMesh BuildCylinder() {
    constexpr int kSides = 16;
    UnitMesh m;
    for (int i = 0; i < kSides; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / kSides;
        m.positions.push_back({0.5f * std::cos(a), -0.5f, 0.5f * std::sin(a)});
        m.positions.push_back({0.5f * std::cos(a), 0.5f, 0.5f * std::sin(a)});
    }
    for (int i = 0; i < kSides; ++i) {
        // Wraps round so that the last side (i = 15) joins back to position pair 0.
        const int j = (i + 1) % kSides;
        // A side is flat, so its normal points along the angle halfway between its two edges:
        // 11.25 degrees for side 0.
        const float mid = 2.0f * kPi * (static_cast<float>(i) + 0.5f) / kSides;
        AddFace(m, {2 * i, 2 * j, 2 * j + 1, 2 * i + 1}, {std::cos(mid), 0, std::sin(mid)});
    }
    // The cap's start must be taken before its corners are pushed. The 16 sides use 16 * 4 = 64
    // corners, so the top starts at 64 and the bottom at 80.
    UnitMesh::Face top{static_cast<int>(m.corners.size()), kSides, {0, 1, 0}, false};
    for (int i = 0; i < kSides; ++i) m.corners.push_back(2 * i + 1);
    m.faces.push_back(top);
    UnitMesh::Face bottom{static_cast<int>(m.corners.size()), kSides, {0, -1, 0}, false};
    // Runs backwards so that the bottom goes round the opposite way to the top, as it faces the
    // other way.
    for (int i = kSides - 1; i >= 0; --i) m.corners.push_back(2 * i);
    m.faces.push_back(bottom);
    return m;
}

UnitMesh BuildCone() {
    constexpr int kSides = 12;
    UnitMesh m;
    for (int i = 0; i < kSides; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / kSides;
        m.positions.push_back({0.5f * std::cos(a), -0.5f, 0.5f * std::sin(a)});
    }
    // The ring takes indices 0 to 11, so the tip pushed next is position 12.
    const int apex = kSides;
    m.positions.push_back({0, 0.5f, 0});
    for (int i = 0; i < kSides; ++i) {
        const int j = (i + 1) % kSides;
        const float mid = 2.0f * kPi * (static_cast<float>(i) + 0.5f) / kSides;
        // A side rises one unit over half a unit of radius.
        AddFace(m, {i, j, apex}, {std::cos(mid), 0.5f, std::sin(mid)});
    }
    UnitMesh::Face bottom{static_cast<int>(m.corners.size()), kSides, {0, -1, 0}, false};
    for (int i = kSides - 1; i >= 0; --i) m.corners.push_back(i);
    m.faces.push_back(bottom);
    return m;
}

// Lays out 9 rings of 14 positions from the top pole to the bottom one. The pole rings repeat a
// single point 14 times, which keeps the index formula the same for all rings.
UnitMesh BuildSphere() {
    constexpr int kSlices = 14;
    constexpr int kStacks = 8;
    UnitMesh m;
    const auto point = [](int stack, int slice) {
        const float polar = kPi * static_cast<float>(stack) / kStacks;
        const float azimuth = 2.0f * kPi * static_cast<float>(slice) / kSlices;
        return Vector3{0.5f * std::sin(polar) * std::cos(azimuth), 0.5f * std::cos(polar),
                       0.5f * std::sin(polar) * std::sin(azimuth)};
    };
    for (int stack = 0; stack <= kStacks; ++stack) {
        for (int slice = 0; slice < kSlices; ++slice) m.positions.push_back(point(stack, slice));
    }
    // The slice wraps so that the last column closes onto the first: index(2, 14) is 28, the same
    // as index(2, 0). The point function needs no wrap, since sine and cosine repeat.
    const auto index = [](int stack, int slice) { return stack * kSlices + (slice % kSlices); };
    for (int stack = 0; stack < kStacks; ++stack) {
        for (int slice = 0; slice < kSlices; ++slice) {
            // The sphere is centred on the origin, so the sum of a patch's four corners points
            // outwards through it; AddFace brings it to length 1.
            const Vector3 normal =
                (point(stack, slice) + point(stack + 1, slice + 1) + point(stack, slice + 1) + point(stack + 1, slice));
            // At a pole two of the four corners fall on the same point, so the patch is added as a
            // triangle.
            if (stack == 0) {
                AddFace(m, {index(0, slice), index(1, slice + 1), index(1, slice)}, normal);
            } else if (stack == kStacks - 1) {
                AddFace(m, {index(stack, slice), index(stack, slice + 1), index(stack + 1, slice)}, normal);
            } else {
                AddFace(m,
                        {index(stack, slice), index(stack, slice + 1), index(stack + 1, slice + 1),
                         index(stack + 1, slice)},
                        normal);
            }
        }
    }
    return m;
}

}  // namespace

// The first call builds all six shapes, whichever one is asked for. A value that matches no case
// gets the box.
const UnitMesh& UnitMesh::Of(MeshShape shape) {
    static const UnitMesh box = BuildBox();
    static const UnitMesh quad = BuildQuad();
    static const UnitMesh cylinder = BuildCylinder();
    static const UnitMesh sphere = BuildSphere();
    static const UnitMesh wedge = BuildWedge();
    static const UnitMesh cone = BuildCone();
    switch (shape) {
        case MeshShape::Cone: return cone;
        case MeshShape::Quad: return quad;
        case MeshShape::Cylinder: return cylinder;
        case MeshShape::Sphere: return sphere;
        case MeshShape::Wedge: return wedge;
        case MeshShape::Box: break;
    }
    return box;
}

}  // namespace engine
