#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/MeshShape.h"

namespace engine {

// Flat faces of a unit shape: corner positions and, per face, its corners in order around
// its edge and its outward normal.
struct UnitMesh {
    struct Face {
        int firstCorner = 0;
        int cornerCount = 0;
        Vector3 normal;
        // Seen from both sides (the flat Quad); other faces are skipped from behind.
        bool doubleSided = false;
    };
    std::vector<Vector3> positions;
    std::vector<int> corners;
    std::vector<Face> faces;

    // The shared unit mesh of `shape`, built on first use; lives for the process.
    static const UnitMesh& Of(MeshShape shape);
};

}  // namespace engine
