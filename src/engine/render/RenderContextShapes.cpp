// Polygons, circles and lines, built on drawGeometry.
#include "engine/render/RenderContext.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace engine {
namespace {

// Turns polygons, circles and lines into triangles for drawGeometry or, with the software
// renderer, into runs of rows through fillBySpans. Circles, and lines in software mode, are built
// as outlines and passed to fillConvexPolygon, which falls back to triangles when the spans are
// refused; fillPolygon does the same but cuts its triangles with triangulate. vertices_ and
// indices_ are scratch shared by these methods, so they must be filled and drawn before another
// shape is begun. Outlines of circles and discs sit in buffers of their own, because
// fillConvexPolygon may overwrite the shared two while reading them.
float signedArea(std::span<const Vec2> p) {
    float a = 0;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += Vec2::cross(p[j], p[i]);
    return a * 0.5f;
}

// The signs tell on which side of each edge p lies; mixed signs mean outside. Either winding
// works, and a point on an edge counts as inside.
bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    float d1 = Vec2::cross(b - a, p - a), d2 = Vec2::cross(c - b, p - b), d3 = Vec2::cross(a - c, p - c);
    bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

}  // namespace

void RenderContext::fillConvexPolygon(std::span<const Vec2> points, Color color) {
    flushClear();
    if (points.size() < 3 || color.a <= 0) return;
    if (software() && fillBySpans(points, color)) return;
    vertices_.clear();
    indices_.clear();
    for (Vec2 p : points) vertices_.push_back({p, color, {}});
    // A fan from point 0, which covers the outline only if it is convex: five points give (0,1,2),
    // (0,2,3) and (0,3,4).
    for (int i = 1; i + 1 < int(points.size()); ++i) indices_.insert(indices_.end(), {0, i, i + 1});
    drawGeometry(vertices_, indices_);
}

// Leaves in indices_ numbers that refer to the caller's points, so the vertices must be added in
// the same order. A simple outline of n corners, none of them in line, gives n - 2 triangles.
void RenderContext::triangulate(std::span<const Vec2> p) {
    // Ear clipping: fine for the handful of corners a designer draws.
    indices_.clear();
    const int n = int(p.size());
    earScratch_.resize(n);
    bool ccw = signedArea(p) > 0;
    // Lists the corners so that the signed area is positive, which the ear test's sign depends on;
    // four points the other way round become 3, 2, 1, 0.
    for (int i = 0; i < n; ++i) earScratch_[i] = ccw ? i : n - 1 - i;
    int remaining = n, guard = 0;
    int i = 0;
    // guard counts refusals since the last ear, so an outline with no ear left ends the loop after
    // two rounds instead of hanging.
    while (remaining > 3 && guard < 2 * remaining) {
        int a = earScratch_[(i + remaining - 1) % remaining], b = earScratch_[i % remaining],
            c = earScratch_[(i + 1) % remaining];
        // A corner that bends inwards or lies on a straight line is no ear.
        bool ear = Vec2::cross(p[b] - p[a], p[c] - p[b]) > 0;
        for (int k = 0; ear && k < remaining; ++k) {
            int q = earScratch_[k];
            if (q != a && q != b && q != c && insideTriangle(p[q], p[a], p[b], p[c])) ear = false;
        }
        if (ear) {
            indices_.insert(indices_.end(), {a, b, c});
            // i stays put, since the next corner has moved into its place; the modulo below wraps
            // it if the last one was removed.
            earScratch_.erase(earScratch_.begin() + (i % remaining));
            --remaining;
            guard = 0;
        } else {
            ++i;
            ++guard;
        }
        i %= remaining;
    }
    if (remaining == 3) indices_.insert(indices_.end(), {earScratch_[0], earScratch_[1], earScratch_[2]});
}

void RenderContext::fillPolygon(std::span<const Vec2> points, Color color) {
    flushClear();
    if (points.size() < 3 || color.a <= 0) return;
    if (software() && fillBySpans(points, color)) return;
    triangulate(points);
    vertices_.clear();
    for (Vec2 p : points) vertices_.push_back({p, color, {}});
    drawGeometry(vertices_, indices_);
}

void RenderContext::fillCircle(Vec2 center, float radius, Color color, int segments) {
    if (radius <= 0 || color.a <= 0) return;
    // Radius 40 gives 30 segments; radius 10 would give 7 and is raised to 12, radius 100 is held
    // at 64.
    if (segments <= 0) segments = std::clamp(int(radius * 0.75f), 12, 64);
    pointScratch_.resize(segments);
    for (int i = 0; i < segments; ++i) {
        float a = float(i) / float(segments) * 6.2831853f;
        pointScratch_[i] = {center.x + std::cos(a) * radius, center.y + std::sin(a) * radius};
    }
    fillConvexPolygon(pointScratch_, color);
}

void RenderContext::drawLine(Vec2 a, Vec2 b, float width, Color color) {
    Vec2 d = b - a;
    float len = d.length();
    // The length test also protects the division by len below.
    if (len <= 1e-6f || width <= 0 || color.a <= 0) return;
    // Perpendicular to the line and half the width long: for d = (10, 0) and width 4, n is (0, 2).
    Vec2 n = Vec2{-d.y, d.x} * (width * 0.5f / len);
    if (software()) {
        const Vec2 quad[4] = {a + n, b + n, b - n, a - n};
        fillConvexPolygon(quad, color);
        return;
    }
    vertices_.clear();
    indices_.clear();
    vertices_.push_back({a + n, color, {}});
    vertices_.push_back({b + n, color, {}});
    vertices_.push_back({b - n, color, {}});
    vertices_.push_back({a - n, color, {}});
    indices_.insert(indices_.end(), {0, 1, 2, 0, 2, 3});
    drawGeometry(vertices_, indices_);
}

void RenderContext::drawPolyline(std::span<const Vec2> points, float width, Color color, bool roundCaps) {
    // A single point draws nothing, even with round caps.
    if (points.size() < 2 || width <= 0 || color.a <= 0) return;
    if (software()) {
        // The software renderer fills a triangle by testing every pixel of its bounding box, which
        // for a long slanted segment is mostly empty: each piece goes as runs of rows instead.
        drawPolylineAsSpans(points, width, color, roundCaps);
        return;
    }
    // One batch: a quad per segment plus a disc at each inner joint (and the ends if round).
    vertices_.clear();
    indices_.clear();
    auto addQuad = [&](Vec2 a, Vec2 b) {
        Vec2 d = b - a;
        float len = d.length();
        if (len <= 1e-6f) return;
        Vec2 n = Vec2{-d.y, d.x} * (width * 0.5f / len);
        // Indices count from the start of the whole batch, so each piece adds the number of
        // vertices already there: a quad after one other uses 4, 5, 6 and 4, 6, 7.
        int base = int(vertices_.size());
        vertices_.push_back({a + n, color, {}});
        vertices_.push_back({b + n, color, {}});
        vertices_.push_back({b - n, color, {}});
        vertices_.push_back({a - n, color, {}});
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    auto addDisc = [&](Vec2 c) {
        // Width 30 gives 12 segments; width 10 would give 4 and is raised to 8.
        const int seg = std::clamp(int(width * 0.4f), 8, 24);
        int base = int(vertices_.size());
        vertices_.push_back({c, color, {}});
        for (int i = 0; i < seg; ++i) {
            float a = float(i) / float(seg) * 6.2831853f;
            vertices_.push_back(
                {{c.x + std::cos(a) * width * 0.5f, c.y + std::sin(a) * width * 0.5f}, color, {}});
        }
        // The modulo closes the rim: with 8 segments the last triangle joins rim vertices 8 and 1.
        for (int i = 0; i < seg; ++i)
            indices_.insert(indices_.end(), {base, base + 1 + i, base + 1 + (i + 1) % seg});
    };
    for (std::size_t i = 0; i + 1 < points.size(); ++i) addQuad(points[i], points[i + 1]);
    for (std::size_t i = 1; i + 1 < points.size(); ++i) addDisc(points[i]);
    if (roundCaps) {
        addDisc(points.front());
        addDisc(points.back());
    }
    drawGeometry(vertices_, indices_);
}

void RenderContext::drawPolylineAsSpans(std::span<const Vec2> points, float width, Color color,
                                        bool roundCaps) {
    // The same pieces as the batched form: a quad per segment, a disc at each joint and round end.
    Vec2 quad[4];
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec2 a = points[i], b = points[i + 1], d = b - a;
        const float len = d.length();
        if (len <= 1e-6f) continue;
        const Vec2 n = Vec2{-d.y, d.x} * (width * 0.5f / len);
        // The corners follow the outline round; another order would make the edges cross and
        // change what the spans fill.
        quad[0] = a + n, quad[1] = b + n, quad[2] = b - n, quad[3] = a - n;
        fillConvexPolygon(quad, color);
    }
    const int seg = std::clamp(int(width * 0.4f), 8, 24);
    auto disc = [&](Vec2 c) {
        discScratch_.resize(std::size_t(seg));
        for (int i = 0; i < seg; ++i) {
            const float a = float(i) / float(seg) * 6.2831853f;
            discScratch_[std::size_t(i)] = {c.x + std::cos(a) * width * 0.5f,
                                            c.y + std::sin(a) * width * 0.5f};
        }
        fillConvexPolygon(discScratch_, color);
    };
    // The ends are left to roundCaps, so two points with round caps make one quad and two discs.
    for (std::size_t i = 1; i + 1 < points.size(); ++i) disc(points[i]);
    if (roundCaps) {
        disc(points.front());
        disc(points.back());
    }
}

}  // namespace engine
