// A lofted hull: planar stations along z, each a section from the keel through the chine to the
// deck edge and up the bulwark to the rail; a transom closes the stern and a cambered deck the
// top. Painted in horizontal bands (antifouling, boot top, topsides, a stripe), so the waterline
// reads as a level line whatever the section.
#pragma once

#include <vector>

#include "mesh.h"

namespace ships {

struct Lines {
    float sternZ = -3.0f;     // the transom
    float bowZ = 4.5f;        // the stem head, the foremost point of the deck
    float keelY = -0.6f;      // the keel amidships
    float deckY = 0.55f;      // the deck edge amidships
    float halfBeam = 1.4f;    // the deck edge's half-breadth amidships
    float chineHalf = 1.2f;   // the chine's half-breadth amidships
    float chineY = -0.3f;     // the chine's height amidships
    float sheerBow = 0.3f;    // how far the deck edge rises toward the stem head
    float sheerStern = 0.0f;  // how far it rises toward the transom
    float forefoot = 0.3f;    // share of the length, back from the stem head, over which the keel
                              // rises into the stem
    float stemCurve = 2.0f;   // 1 a straight raked stem; higher, a rounder forefoot
    float bowStart = 0.5f;    // share of the length from the transom where the bow begins to narrow
    float deckEntrance = 2.0f;  // how full the deck line is at the bow: 1 straight, 2 and more full
    float chineEntrance = 1.4f;  // the same for the chine; finer than the deck gives flare
    float transomBeam = 0.85f;   // half-breadth at the transom, as a share of amidships
    float transomRise = 0.0f;    // how far the keel rises toward the transom
    float bulwark = 0.15f;       // rail height above the deck edge; 0 for none
    float bulwarkThickness = 0.06f;
    bool closedTransom = true;  // the transom plate goes up to the rail; otherwise to the deck
    float camber = 0.04f;       // the deck's rise at its centre line
    bool hardChine = true;      // shade the chine as an edge, or round it off as a bilge
    int stations = 24;
};

struct Band {
    float top;  // the band reaches from the band below it up to here
    Material material;
};

struct Paint {
    std::vector<Band> bands;  // from the keel up; the last is open above
    Material deck;
    Material bulwarkInside;
};

class Hull {
public:
    explicit Hull(const Lines& lines) : lines_(lines) {}

    void build(Mesh& mesh, const Paint& paint) const;

    // Measurements at a station, for placing what stands on the deck.
    float deckEdgeY(float z) const;         // the deck edge
    float deckY(float z) const;             // the deck on the centre line
    float deckHalfBreadth(float z) const;   // inside the bulwark
    float outerHalfBreadth(float z) const;  // the deck edge, outside
    float railY(float z) const { return deckEdgeY(z) + lines_.bulwark; }
    const Lines& lines() const { return lines_; }

private:
    struct Section {
        vec3 keel, chine, deck, rail, railInside, deckInside, centre;
    };
    Section section(float z) const;
    float bottomY(float z) const;
    float taper(float z, float entrance) const;

    Lines lines_;
};

}  // namespace ships
