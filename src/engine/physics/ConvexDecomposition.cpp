/*
 * Cuts a simple polygon into convex, counter-clockwise pieces with a limited number of corners.
 * The order of work is fixed: clean the corners, reject crossings and zero area, turn the outline
 * counter-clockwise, then either fan out a convex outline or clip ears and merge the triangles
 * back. Pieces are lists of indices into the one cleaned point list, so shared corners compare
 * exactly as integers, and they become coordinates again at the end. The turn tests rely on
 * counter-clockwise order, so the flip has to come before them.
 */
#include "engine/physics/ConvexDecomposition.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float cross3(Vec2 a, Vec2 b, Vec2 c) {
    return Vec2::cross(b - a, c - b);
}

// Tolerance for "in line", relative to the edge lengths so that it works at any size.
bool nearlyStraight(Vec2 a, Vec2 b, Vec2 c) {
    // Dividing by both lengths would give the sine of the turn, so the limit is about 1e-6
    // radians. A zero-length edge makes both sides 0 and counts as straight.
    float scale = (b - a).length() * (c - b).length();
    return std::fabs(cross3(a, b, c)) <= 1e-6f * scale;
}

int orientation(Vec2 a, Vec2 b, Vec2 c) {
    float v = Vec2::cross(b - a, c - a);
    float scale = (b - a).length() * (c - a).length();
    if (std::fabs(v) <= 1e-7f * scale) return 0;
    return v > 0 ? 1 : -1;
}

// Checks the bounding box alone, so it holds only for a p already known to be in line with a and
// b.
bool onSegment(Vec2 a, Vec2 b, Vec2 p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

bool segmentsTouch(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    int o1 = orientation(a, b, c), o2 = orientation(a, b, d), o3 = orientation(c, d, a),
        o4 = orientation(c, d, b);
    // A 0 differs from 1 and -1, so an end resting on the other segment is caught here too.
    // Segments all in one line give four zeros and need the range tests below.
    if (o1 != o2 && o3 != o4) return true;
    return (o1 == 0 && onSegment(a, b, c)) || (o2 == 0 && onSegment(a, b, d)) ||
           (o3 == 0 && onSegment(c, d, a)) || (o4 == 0 && onSegment(c, d, b));
}

// Expects a, b, c counter-clockwise, so that inside is to the left of all three sides. With
// inclusive, points on the border count too.
bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c, bool inclusive) {
    float d1 = Vec2::cross(b - a, p - a), d2 = Vec2::cross(c - b, p - b), d3 = Vec2::cross(a - c, p - c);
    if (inclusive) return d1 >= 0 && d2 >= 0 && d3 >= 0;
    return d1 > 0 && d2 > 0 && d3 > 0;
}

using Piece = std::vector<int>;

// Looks at turns alone, so a ring that crosses itself is not noticed; split rules those out first.
// Straight corners pass, since merging may produce them.
bool convexPiece(const std::vector<Vec2>& pts, const Piece& piece) {
    const std::size_t n = piece.size();
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 a = pts[std::size_t(piece[i])], b = pts[std::size_t(piece[(i + 1) % n])],
             c = pts[std::size_t(piece[(i + 2) % n])];
        if (cross3(a, b, c) < 0 && !nearlyStraight(a, b, c)) return false;
    }
    return true;
}

// Joins two counter-clockwise pieces along a shared edge, or returns false if they share none.
bool joinAlongEdge(const Piece& p, const Piece& q, Piece& out) {
    for (std::size_t i = 0; i < p.size(); ++i) {
        int a = p[i], b = p[(i + 1) % p.size()];
        for (std::size_t j = 0; j < q.size(); ++j) {
            // Both pieces run counter-clockwise, so a shared edge is a to b in p and b to a in q.
            // For p = {0, 1, 2} and q = {0, 2, 3} that is a = 2, b = 0, and the result is {0, 1,
            // 2, 3}.
            if (q[j] != b || q[(j + 1) % q.size()] != a) continue;
            out.clear();
            // p from b round to a, then q strictly between a and b.
            for (std::size_t k = 0; k < p.size(); ++k) out.push_back(p[(i + 1 + k) % p.size()]);
            for (std::size_t k = 2; k < q.size(); ++k) out.push_back(q[(j + k) % q.size()]);
            return true;
        }
    }
    return false;
}

std::vector<Piece> fanSplit(const Piece& convex, int maxVertices) {
    if (int(convex.size()) <= maxVertices) return {convex};
    std::vector<Piece> out;
    // Each piece holds corner 0 and reuses the last corner of the piece before, hence the step of
    // maxVertices - 2. Seven corners with a limit of 4 give {0,1,2,3}, {0,3,4,5} and {0,5,6}. A
    // limit of 2 would never advance; split raises it to at least 3.
    for (std::size_t start = 1; start + 1 < convex.size(); start += std::size_t(maxVertices - 2)) {
        Piece piece{convex[0]};
        for (std::size_t k = start; k < convex.size() && int(piece.size()) < maxVertices; ++k)
            piece.push_back(convex[k]);
        out.push_back(piece);
    }
    return out;
}

}  // namespace

float ConvexDecomposition::signedArea(const std::vector<Vec2>& polygon) {
    double area = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        area += double(a.x) * b.y - double(b.x) * a.y;
    }
    return float(area * 0.5);
}

// Expects counter-clockwise corners; a clockwise square turns right everywhere and yields false.
bool ConvexDecomposition::isConvex(const std::vector<Vec2>& polygon) {
    Piece all(polygon.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = int(i);
    return polygon.size() >= 3 && convexPiece(polygon, all);
}

std::vector<Vec2> ConvexDecomposition::clean(const std::vector<Vec2>& polygon) {
    std::vector<Vec2> pts;
    for (Vec2 p : polygon)
        if (pts.empty() || (p - pts.back()).lengthSquared() > 1e-12f) pts.push_back(p);
    while (pts.size() > 1 && (pts.front() - pts.back()).lengthSquared() <= 1e-12f) pts.pop_back();
    bool changed = true;
    // Each removal gives two corners new neighbours, so the scan starts over. Cutting off a
    // spike's tip can leave two equal corners side by side; their zero-length edge counts as
    // straight, so a later pass drops one.
    while (changed && pts.size() >= 3) {
        changed = false;
        for (std::size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
            std::size_t prev = (i + pts.size() - 1) % pts.size(), next = (i + 1) % pts.size();
            // In line, or a spike that doubles back: either way the corner adds no area.
            if (nearlyStraight(pts[prev], pts[i], pts[next])) {
                pts.erase(pts.begin() + std::ptrdiff_t(i));
                changed = true;
                break;
            }
        }
    }
    return pts;
}

bool ConvexDecomposition::selfIntersects(const std::vector<Vec2>& polygon) {
    const std::size_t n = polygon.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) {
            if (j == i + 1 || (i == 0 && j == n - 1)) continue;  // neighbours share a corner
            if (segmentsTouch(polygon[i], polygon[(i + 1) % n], polygon[j], polygon[(j + 1) % n]))
                return true;
        }
    return false;
}

bool ConvexDecomposition::split(const std::vector<Vec2>& polygon, int maxVertices,
                                std::vector<std::vector<Vec2>>& pieces, std::string& error) {
    pieces.clear();
    maxVertices = std::max(maxVertices, 3);
    std::vector<Vec2> pts = clean(polygon);
    if (pts.size() < 3) {
        error = "a polygon needs at least 3 corners that are not in one line";
        return false;
    }
    if (selfIntersects(pts)) {
        error = "the polygon's edges cross or touch each other";
        return false;
    }
    float area = signedArea(pts);
    if (std::fabs(area) < 1e-9f) {
        error = "the polygon has no area";
        return false;
    }
    if (area < 0) std::reverse(pts.begin(), pts.end());

    Piece all(pts.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = int(i);

    std::vector<Piece> result;
    if (convexPiece(pts, all)) {
        result = fanSplit(all, maxVertices);
    } else {
        // Ear clipping: cut off a convex corner whose triangle holds no other corner.
        Piece ring = all;
        std::vector<Piece> triangles;
        while (ring.size() > 3) {
            bool cut = false;
            // The first pass refuses an ear if another corner lies even on its border. If that
            // finds none, the second refuses only for corners strictly inside, so corners in line
            // with a cut do not stop the clipping.
            for (bool inclusive : {true, false}) {
                for (std::size_t k = 0; k < ring.size() && !cut; ++k) {
                    int a = ring[(k + ring.size() - 1) % ring.size()], b = ring[k],
                        c = ring[(k + 1) % ring.size()];
                    if (cross3(pts[std::size_t(a)], pts[std::size_t(b)], pts[std::size_t(c)]) <= 0) continue;
                    bool empty = true;
                    for (int other : ring)
                        if (other != a && other != b && other != c &&
                            insideTriangle(pts[std::size_t(other)], pts[std::size_t(a)], pts[std::size_t(b)],
                                           pts[std::size_t(c)], inclusive)) {
                            empty = false;
                            break;
                        }
                    if (!empty) continue;
                    triangles.push_back({a, b, c});
                    // The ring stays counter-clockwise and gets one corner shorter, so n corners
                    // end as n - 2 triangles, counting the last ring.
                    ring.erase(ring.begin() + std::ptrdiff_t(k));
                    cut = true;
                }
                if (cut) break;
            }
            if (!cut) {
                error = "the polygon could not be split into convex pieces";
                return false;
            }
        }
        triangles.push_back(ring);

        // Merge neighbours back while the union stays convex and small enough.
        result = std::move(triangles);
        bool merged = true;
        while (merged) {
            merged = false;
            for (std::size_t i = 0; i < result.size() && !merged; ++i)
                for (std::size_t j = i + 1; j < result.size() && !merged; ++j) {
                    // The union loses the two corners counted twice: two triangles give 3 + 3 - 2
                    // = 4, so a limit of 3 keeps all triangles apart.
                    if (int(result[i].size() + result[j].size()) - 2 > maxVertices) continue;
                    Piece joined;
                    if (!joinAlongEdge(result[i], result[j], joined) || !convexPiece(pts, joined)) continue;
                    result[i] = std::move(joined);
                    result.erase(result.begin() + std::ptrdiff_t(j));
                    merged = true;
                }
        }
    }
    for (const Piece& piece : result) {
        std::vector<Vec2> out;
        for (int idx : piece) out.push_back(pts[std::size_t(idx)]);
        pieces.push_back(std::move(out));
    }
    return true;
}

}  // namespace engine
