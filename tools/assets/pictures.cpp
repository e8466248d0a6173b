/*
 * Paints the game's bitmaps procedurally with QPainter and writes them as 24-bit BMP files. Each
 * scene function makes an image, seeds its own Rng and layers helpers back to front: backdrop,
 * crowd rows, haze, a perspective ring projected through one Camera, the lighting rig, and a
 * vignette last. The logo pictures instead build text outlines as QPainterPaths, fit them into
 * boxes and paint them as poster lettering. One Rng is passed by reference down through every
 * helper, so the order of calls decides which values each draw receives, and adding or moving a
 * draw changes everything painted after it. writePictures saves the pictures in a fixed order and
 * stops at the first save that fails.
 */
#include "pictures.h"

#include "rng.h"

#include <QConicalGradient>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>

namespace {

// t = 0 gives a and t = 1 gives b; t outside 0..1 extrapolates. For example, lerp(2, 7, 0.5) =
// 4.5.
double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

// Blends per channel in floating point and ignores both alphas, so the result is opaque.
// mix(Qt::black, c, level) scales c toward black, which is how figures and walls are dimmed by
// light.
QColor mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(static_cast<float>(lerp(a.redF(), b.redF(), t)),
                            static_cast<float>(lerp(a.greenF(), b.greenF(), t)),
                            static_cast<float>(lerp(a.blueF(), b.blueF(), t)));
}

// Takes c by value and replaces only its alpha, clamped to 0..1, so callers can pass products like
// strength * 0.45 or 0.1 + 0.5 * lit without range checks.
QColor withAlpha(QColor c, double a) {
    c.setAlphaF(static_cast<float>(std::clamp(a, 0.0, 1.0)));
    return c;
}

// --- light and atmosphere ---------------------------------------------------

// Additive glow: light adds to what is below rather than covering it.
void glow(QPainter& p, QPointF c, double rx, double ry, const QColor& col, double strength) {
    // save and restore bracket the composition mode and transform changes, so the caller's painter
    // state comes back unchanged.
    p.save();
    // Screen blending only brightens what is below: the transparent rim of the gradient leaves the
    // picture as it was.
    p.setCompositionMode(QPainter::CompositionMode_Screen);
    p.translate(c);
    // Squashing y by ry / rx turns the circle of radius rx into an rx-by-ry ellipse, so one
    // circular gradient serves any aspect; rx 180 and ry 6 gives a thin streak.
    p.scale(1.0, ry / rx);
    QRadialGradient g(QPointF(0, 0), rx);
    g.setColorAt(0.0, withAlpha(col, strength));
    // Falloff: full strength at the centre, 45% of it at 35% of the radius, zero at the edge.
    g.setColorAt(0.35, withAlpha(col, strength * 0.45));
    g.setColorAt(1.0, withAlpha(col, 0.0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QPointF(0, 0), rx, rx);
    p.restore();
}

// A beam of light through haze, from a lamp down to a pool.
void beam(QPainter& p, QPointF lamp, QPointF poolLeft, QPointF poolRight, const QColor& col,
          double strength) {
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Screen);
    // The gradient runs from the lamp to the midpoint of the pool and ends at 12% of strength
    // rather than zero, so the beam still shows where it lands.
    const QPointF poolMid = (poolLeft + poolRight) / 2.0;
    QLinearGradient g(lamp, poolMid);
    g.setColorAt(0.0, withAlpha(col, strength));
    g.setColorAt(0.6, withAlpha(col, strength * 0.35));
    g.setColorAt(1.0, withAlpha(col, strength * 0.12));
    QPolygonF cone;
    // The top of the cone is 4 units wide, 2 either side of the lamp, so the beam starts narrow
    // instead of at a point.
    const QPointF side(2.0, 0);
    // Order lamp-left, lamp-right, poolRight, poolLeft keeps the quad from crossing itself when
    // poolLeft lies left of poolRight.
    cone << lamp - side << lamp + side << poolRight << poolLeft;
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPolygon(cone);
    p.restore();
}

void haze(QPainter& p, const QRectF& area, Rng& rng, int count, const QColor& col,
          double strength) {
    // Each patch is 8 to 25% of the area's width across and 35 to 60% of that tall, with strength
    // scaled by 0.5 to 1.0, so the haze reads as flat drifting layers.
    for (int i = 0; i < count; ++i) {
        // Centres can fall on the area's edges, so glows spill past it.
        const QPointF c(rng.range(area.left(), area.right()), rng.range(area.top(), area.bottom()));
        const double r = rng.range(area.width() * 0.08, area.width() * 0.25);
        glow(p, c, r, r * rng.range(0.35, 0.6), col, strength * rng.range(0.5, 1.0));
    }
}

// Camera flash: hot core, soft halo and a four-point star.
void flash(QPainter& p, QPointF c, double size) {
    // A wide bluish halo at three times size first, then the white core at size over it.
    glow(p, c, size * 3.0, size * 3.0, QColor(200, 215, 255), 0.55);
    glow(p, c, size, size, Qt::white, 1.0);
    // Flashes smaller than 2 units get only halo and core; the star lines start from size 2.
    if (size < 2.0)
        return;
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Screen);
    for (int k = 0; k < 2; ++k) {
        // The horizontal arm reaches 5 × size each way and the vertical 3.5 × size; each arm fades
        // from clear at its tips to 0.9 white at the middle.
        const QPointF d = k == 0 ? QPointF(size * 5.0, 0) : QPointF(0, size * 3.5);
        QLinearGradient g(c - d, c + d);
        g.setColorAt(0.0, withAlpha(Qt::white, 0.0));
        g.setColorAt(0.5, withAlpha(Qt::white, 0.9));
        g.setColorAt(1.0, withAlpha(Qt::white, 0.0));
        // Arm width is a quarter of size but never under one unit.
        p.setPen(QPen(QBrush(g), std::max(1.0, size * 0.25)));
        p.drawLine(c - d, c + d);
    }
    p.restore();
}

void vignette(QPainter& p, const QRectF& r, double strength) {
    // The radius is 55% of the diagonal; the corners sit half a diagonal from the centre, about
    // 91% of the way out, so they get nearly the full strength while the middle stays clear.
    QRadialGradient g(r.center(), std::hypot(r.width(), r.height()) * 0.55);
    g.setColorAt(0.0, withAlpha(Qt::black, 0.0));
    g.setColorAt(0.6, withAlpha(Qt::black, strength * 0.25));
    g.setColorAt(1.0, withAlpha(Qt::black, strength));
    p.fillRect(r, g);
}

// --- crowd -------------------------------------------------------------------

struct CrowdStyle {
    double rTop;      // head radius of the farthest row
    double rBottom;   // head radius of the nearest row
    double litTop;    // how much ring light reaches the far rows, 0..1
    double litBottom; // and the near rows
    QColor rim;       // colour of the light catching heads and shoulders
    // Compared with rng.unit() once for each person drawn.
    double flashRate; // chance per person of a camera flash
    double armsRate;  // chance per person of raised arms
    int tierRows;     // rows between the concrete fronts of the tiers; 0 for none
    int aisles;       // stairways through the stand
    bool backs;       // seen from behind, facing the ring
};

// Full-light palettes; person darkens the picked colour toward black by how much light reaches it.
const std::array<QColor, 12> kClothes = {
    QColor(40, 40, 48),    QColor(30, 44, 100), QColor(120, 28, 30),   QColor(90, 90, 96),
    QColor(200, 200, 195), QColor(50, 70, 50),  QColor(130, 100, 70),  QColor(25, 25, 28),
    QColor(160, 40, 40),   QColor(60, 90, 140), QColor(170, 150, 110), QColor(220, 220, 215),
};
const std::array<QColor, 5> kSkin = {QColor(215, 160, 125), QColor(140, 95, 65),
                                     QColor(230, 185, 150), QColor(95, 65, 45),
                                     QColor(190, 135, 100)};
const std::array<QColor, 4> kHair = {QColor(30, 22, 18), QColor(70, 50, 30), QColor(15, 15, 15),
                                     QColor(120, 110, 100)};

template <typename T, std::size_t N> const T& pick(const std::array<T, N>& a, Rng& rng) {
    // The index comes from rng.below(N), with N the array's compile-time length.
    return a[static_cast<std::size_t>(rng.below(static_cast<int>(N)))];
}

// Paints one spectator around head with head radius r, in the order arms, shoulders, neck, head,
// hair or hat, rim light. Later people in a row paint over earlier ones, and nearer rows over
// farther ones, which is what hides lower bodies.
void person(QPainter& p, QPointF head, double r, double lit, const CrowdStyle& s, Rng& rng) {
    // lit 0 still leaves 8% so no figure goes fully black; lit 0.5 gives 0.53; lit above about
    // 1.02 clamps to 1, which can happen since crowd passes lit times up to 1.2.
    const double level = std::clamp(0.08 + 0.9 * lit, 0.0, 1.0);
    const QColor cloth = mix(Qt::black, pick(kClothes, rng), level);
    const QColor skin = mix(Qt::black, pick(kSkin, rng), level * 0.9);
    // Skin is dimmed a little more than cloth and hair a little less, capped at full colour.
    const QColor hair = mix(Qt::black, pick(kHair, rng), std::min(1.0, level * 1.2));
    const double lean = rng.range(-0.3, 0.3) * r;
    // Rim alpha grows with light, 0.1 + 0.5 × lit, then a random 0.3 to 1.0 share of that.
    const QColor rimCol = withAlpha(s.rim, (0.1 + 0.5 * lit) * rng.range(0.3, 1.0));

    // Arms are painted before the shoulders so the body covers where they join; 60% of raisers
    // lift both, the rest only the right arm.
    if (rng.unit() < s.armsRate) {
        const bool both = rng.unit() < 0.6;
        p.setPen(QPen(cloth, r * 0.7, Qt::SolidLine, Qt::RoundCap));
        const QPointF shoulderL = head + QPointF(-r * 1.3, r * 1.7);
        const QPointF shoulderR = head + QPointF(r * 1.3, r * 1.7);
        // Fists land 1.4 to 2.4 r out to the side and 1.6 to 2.8 r above the head centre.
        const QPointF fistL = head + QPointF(-r * rng.range(1.4, 2.4), -r * rng.range(1.6, 2.8));
        const QPointF fistR = head + QPointF(r * rng.range(1.4, 2.4), -r * rng.range(1.6, 2.8));
        p.drawLine(shoulderR, fistR);
        if (both)
            p.drawLine(shoulderL, fistL);
        p.setPen(Qt::NoPen);
        p.setBrush(skin);
        p.drawEllipse(fistR, r * 0.4, r * 0.4);
        if (both)
            p.drawEllipse(fistL, r * 0.4, r * 0.4);
    }

    // Shoulders: a wide rounded mound; the row in front hides the rest.
    QPainterPath body;
    const double bw = r * rng.range(1.45, 1.9);
    // b0 is the top of the shoulder mound, just under the chin, moved sideways by lean.
    const QPointF b0 = head + QPointF(lean, r * 0.95);
    // Two cubics rise from 3.4 r below b0 on the left to b0 and back down on the right; closing
    // the subpath makes a filled hump.
    body.moveTo(b0 + QPointF(-bw, r * 3.4));
    body.cubicTo(b0 + QPointF(-bw * 1.02, r * 0.7), b0 + QPointF(-bw * 0.75, r * 0.12), b0);
    body.cubicTo(b0 + QPointF(bw * 0.75, r * 0.12), b0 + QPointF(bw * 1.02, r * 0.7),
                 b0 + QPointF(bw, r * 3.4));
    body.closeSubpath();
    QLinearGradient bg(b0, b0 + QPointF(0, r * 3.0));
    bg.setColorAt(0.0, cloth.lighter(125));
    // The cloth is lighter on the shoulder tops and falls to a quarter of its brightness 3 r down.
    bg.setColorAt(1.0, mix(cloth, Qt::black, 0.75));
    p.setPen(Qt::NoPen);
    p.setBrush(bg);
    p.drawPath(body);
    p.setBrush(mix(skin, Qt::black, 0.35)); // neck
    p.drawRect(QRectF(head.x() - r * 0.35 + lean * 0.3, head.y() + r * 0.6, r * 0.7, r * 0.5));

    // Head: faces turned to the ring, lit from the front and above.
    const QRectF hr(head.x() - r * 0.82, head.y() - r, r * 1.64, r * 2.0);
    // Moves the highlight of the head's gradient sideways by up to 0.35 r, so faces seem turned
    // different ways.
    const double turn = rng.range(-0.35, 0.35) * r;
    QRadialGradient hg(head + QPointF(turn, -r * 0.1), r * 1.25);
    hg.setColorAt(0.0, skin.lighter(115));
    hg.setColorAt(1.0, mix(skin, Qt::black, 0.65));
    p.setBrush(hg);
    p.drawEllipse(hr);
    // Drawn before the branch, so the number of rng values taken per person does not depend on
    // backs.
    const double hat = rng.unit();
    // From behind, hair covers a shorter ellipse over the head: its bottom edge is raised by 0.35
    // r, leaving the lower face area as skin.
    if (s.backs) {
        p.setBrush(hair);
        p.drawEllipse(hr.adjusted(-r * 0.03, -r * 0.05, r * 0.03, -r * 0.35));
    } else if (hat < 0.75) {
        p.setBrush(hair);
        p.drawChord(hr.adjusted(-r * 0.05, -r * 0.08, r * 0.05, 0), 10 * 16, 160 * 16);
    } else if (hat < 0.85) {
        // A hat now and then breaks the rhythm of the rows.
        p.setBrush(mix(cloth, Qt::black, 0.3));
        // The brim is 2.4 r wide and 0.26 r tall, its top edge 0.5 r above the head centre, with
        // the crown chord above it.
        p.drawRect(QRectF(head.x() - r * 1.2, head.y() - r * 0.5, r * 2.4, r * 0.26));
        p.drawChord(hr.adjusted(-r * 0.05, -r * 0.2, r * 0.05, 0), 0, 180 * 16);
    }
    // 60% of people get a rim arc from 50° to 130°, across the top of the head, with a pen no
    // thinner than 0.5.
    if (rng.unit() < 0.6) {
        p.setPen(QPen(rimCol, std::max(0.5, r * 0.12)));
        p.setBrush(Qt::NoBrush);
        p.drawArc(hr.adjusted(-r * 0.05, -r * 0.08, r * 0.05, 0), 50 * 16, 80 * 16);
    }
}

// Rows of spectators from the top of area (far) to its bottom (near), with
// tier fronts and stairways so the stand does not read as a pattern.
void crowd(QPainter& p, const QRectF& area, const CrowdStyle& s, Rng& rng) {
    std::vector<std::pair<QPointF, double>> flashes;
    std::vector<double> aisleAt;
    for (int i = 0; i < s.aisles; ++i)
        aisleAt.push_back((i + 0.5 + rng.range(-0.2, 0.2)) / s.aisles);
    // The vanishing point lies 1.5 area heights above the top edge; aisle lines converge toward it
    // going up the stand.
    const QPointF vanish(area.center().x(), area.top() - area.height() * 1.5);
    double y = area.top();
    int row = 0;
    // Rows continue until y is one near-row radius past the bottom, so the last heads are cut by
    // the edge rather than stopping short.
    while (y < area.bottom() + s.rBottom) {
        // t is 0 at the top (far) and 1 at the bottom (near); radius and light are interpolated by
        // it.
        const double t = std::clamp((y - area.top()) / area.height(), 0.0, 1.0);
        const double r = lerp(s.rTop, s.rBottom, t);
        const double lit = lerp(s.litTop, s.litBottom, t);
        std::vector<double> gaps;
        for (double a : aisleAt) {
            const double x0 = area.left() + a * area.width();
            // Each aisle's x on this row lies on the line from the vanishing point through its
            // bottom-edge position. In mainScreen the area's top is about 93, its bottom 581, and
            // vanish.y about −639, so at the top the ratio is 732 / 1220 = 0.6: the aisle is 60%
            // of the way out from vanish.x.
            gaps.push_back(vanish.x() +
                           (x0 - vanish.x()) * (y - vanish.y()) / (area.bottom() - vanish.y()));
        }
        // Each row starts up to 2 r left of the area, so heads do not line up in columns from row
        // to row.
        double x = area.left() - rng.range(0.0, 2.0 * r);
        while (x < area.right() + 2.0 * r) {
            const bool inAisle = std::any_of(gaps.begin(), gaps.end(),
                                             [&](double g) { return std::abs(x - g) < r * 1.7; });
            // Another 3% of seats stay empty at random.
            if (!inAisle && rng.unit() > 0.03) {
                const double rr = r * rng.range(0.85, 1.12);
                const QPointF head(x, y + rng.range(-0.45, 0.45) * r);
                // Each person's light is the row's lit times 0.55 to 1.2, so neighbours differ.
                person(p, head, rr, lit * rng.range(0.55, 1.2), s, rng);
                if (rng.unit() < s.flashRate)
                    flashes.emplace_back(head + QPointF(rng.range(-r, r), r * 0.6),
                                         std::max(0.8, r * 0.5));
            }
            // Heads 1.64 r wide, spaced 1.9 to 2.4 r apart, nearly touch.
            x += r * rng.range(1.9, 2.4);
        }
        // step is drawn before the tier test even when a wall replaces it, so each row takes the
        // same count of rng values.
        const double step = r * rng.range(1.75, 1.95);
        ++row;
        // With tierRows 5, walls follow rows 5, 10, 15 and so on.
        if (s.tierRows > 0 && row % s.tierRows == 0) {
            // Concrete front of the next tier with its lit handrail.
            const double wy = y + r * 1.9;
            const double wh = r * 1.1;
            QLinearGradient wall(0, wy, 0, wy + wh * 2.5);
            // The wall's top is mixed toward black by 1 − 0.8 × lit, so it is lighter where the
            // row is lit.
            wall.setColorAt(0.0, mix(QColor(60, 60, 70), Qt::black, 1.0 - lit * 0.8));
            wall.setColorAt(1.0, Qt::black);
            p.fillRect(QRectF(area.left(), wy, area.width(), wh * 2.5), wall);
            p.setPen(QPen(withAlpha(s.rim, 0.08 + 0.25 * lit), std::max(0.8, r * 0.1)));
            p.drawLine(QPointF(area.left(), wy), QPointF(area.right(), wy));
            y = wy + wh;
        } else {
            y += step;
        }
    }
    // Stairways: a faint lit strip with steps.
    for (double a : aisleAt) {
        // The steps are painted after all rows, and their half-width of 0.7 r fits inside the 1.7
        // r gap the row loop leaves, so they show in the aisle.
        const double x0 = area.left() + a * area.width();
        auto xAt = [&](double yy) {
            return vanish.x() +
                   (x0 - vanish.x()) * (yy - vanish.y()) / (area.bottom() - vanish.y());
        };
        p.setPen(QPen(withAlpha(s.rim, 0.12), 1.0));
        for (double yy = area.top(); yy < area.bottom();
             yy += lerp(s.rTop, s.rBottom, (yy - area.top()) / area.height()) * 0.9) {
            const double half = lerp(s.rTop, s.rBottom, (yy - area.top()) / area.height()) * 0.7;
            p.drawLine(QPointF(xAt(yy) - half, yy), QPointF(xAt(yy) + half, yy));
        }
    }
    // Flashes are collected during the rows and painted last, so no later person covers them.
    for (const auto& [c, size] : flashes)
        flash(p, c, size);
}

// --- boxing ring in perspective -----------------------------------------------

struct Vec3 {
    // A world point or direction; nothing normalises it except normal.
    double x, y, z;
};
Vec3 operator-(Vec3 a, Vec3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
double dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// Returns a unit-length vector in the direction of a.
Vec3 normal(Vec3 a) {
    const double l = std::sqrt(dot(a, a));
    return {a.x / l, a.y / l, a.z / l};
}

// Pinhole camera; world y is up, the ring's canvas lies at y = 0.
class Camera {
public:
    // Builds the view basis: forward toward target, right = world up × forward, up = forward ×
    // right. Looking along +z, right comes out as (1, 0, 0) and up as (0, 1, 0).
    Camera(Vec3 eye, Vec3 target, double focal, QPointF centre)
        : m_eye(eye), m_focal(focal), m_centre(centre) {
        m_fwd = normal(target - eye);
        m_right = normal(cross({0, 1, 0}, m_fwd));
        m_up = cross(m_fwd, m_right);
    }
    // Perspective divide by depth along the forward axis; screen y is negated because image rows
    // grow downward. With focal 440, a point 10 ahead and 1 to the right lands 44 pixels right of
    // the centre.
    QPointF at(Vec3 w) const {
        const Vec3 d = w - m_eye;
        const double z = dot(d, m_fwd);
        return m_centre + QPointF(m_focal * dot(d, m_right) / z, -m_focal * dot(d, m_up) / z);
    }
    // Screen size of a world length seen at point w.
    double size(Vec3 w, double len) const { return m_focal * len / dot(w - m_eye, m_fwd); }
    // ring uses the eye position to choose which platform faces to paint.
    Vec3 eye() const { return m_eye; }

private:
    // The forward, right and up unit vectors are filled in by the constructor body.
    Vec3 m_eye, m_fwd{}, m_right{}, m_up{};
    // Pixels per world unit at depth one.
    double m_focal;
    QPointF m_centre;
};

constexpr double kPost = 3.0;  // posts stand at +-kPost
constexpr double kApron = 3.7; // the canvas ends at +-kApron
// The platform skirt runs from the canvas at y = 0 down to this height.
constexpr double kFloor = -1.2;
constexpr double kPostHeight = 1.62;
// Rope heights from the top rope down; the index pairs with kRopeColours.
constexpr std::array<double, 4> kRopeHeights = {1.52, 1.16, 0.80, 0.44};
const std::array<QColor, 4> kRopeColours = {QColor(200, 30, 35), QColor(235, 235, 230),
                                            QColor(30, 60, 185), QColor(235, 235, 230)};

// Rope between two posts, sagging a little, thick where it is near.
void rope(QPainter& p, const Camera& cam, Vec3 a, Vec3 b, const QColor& col, double light) {
    // 24 segments per rope, enough for the sag to look curved.
    constexpr int kSteps = 24;
    constexpr double kThick = 0.05;
    auto point = [&](int i, double dy) {
        const double t = static_cast<double>(i) / kSteps;
        // A parabola: zero at both posts and 0.06 world units of drop at the midpoint, where 4 ×
        // 0.5 × 0.5 = 1.
        const double sag = 0.06 * 4.0 * t * (1.0 - t);
        return Vec3{lerp(a.x, b.x, t), lerp(a.y, b.y, t) - sag + dy, lerp(a.z, b.z, t)};
    };
    // A strip between two vertical offsets along the rope, out along the top edge and back along
    // the bottom so the polygon closes without crossing; near parts come out thicker on screen
    // through the projection.
    auto band = [&](double lo, double hi) {
        QPolygonF poly;
        for (int i = 0; i <= kSteps; ++i)
            poly << cam.at(point(i, hi));
        for (int i = kSteps; i >= 0; --i)
            poly << cam.at(point(i, lo));
        return poly;
    };
    // Layers, each offset in world units of kThick: a shadow below, the dark full-thickness body,
    // a lit core, then a pale highlight.
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(Qt::black, 0.35)); // shadow line under the rope
    p.drawPolygon(band(-kThick * 0.9, -kThick * 0.3));
    p.setBrush(mix(col, Qt::black, 0.55));
    p.drawPolygon(band(-kThick * 0.5, kThick * 0.5));
    // At light 1 the core keeps its full colour; at light 0.6 it is mixed 6% toward black.
    p.setBrush(mix(col, Qt::black, 0.15 * (1.0 - light)));
    p.drawPolygon(band(-kThick * 0.15, kThick * 0.42));
    p.setBrush(withAlpha(mix(col, Qt::white, 0.75), 0.55 + 0.4 * light));
    p.drawPolygon(band(kThick * 0.18, kThick * 0.34));
}

// Upright quad between two heights of a post, widths from the perspective.
QPolygonF upright(const Camera& cam, double x, double z, double y0, double y1, double width) {
    // Top and bottom are projected separately, with each width sized at its own depth.
    const QPointF b = cam.at({x, y0, z}), t = cam.at({x, y1, z});
    const double wb = cam.size({x, y0, z}, width) / 2, wt = cam.size({x, y1, z}, width) / 2;
    QPolygonF q;
    // Corners run top-left, top-right, bottom-right, bottom-left.
    q << t - QPointF(wt, 0) << t + QPointF(wt, 0) << b + QPointF(wb, 0) << b - QPointF(wb, 0);
    return q;
}

QLinearGradient across(const QPolygonF& q, const QColor& edge, const QColor& light,
                       const QColor& base, const QColor& shadow) {
    // The gradient spans the shape's bounding box left to right: edge colour, highlight at 32%,
    // base at 55%, shadow at the right edge, a cylinder lit from the left.
    const QRectF b = q.boundingRect();
    QLinearGradient g(b.left(), 0, b.right(), 0);
    g.setColorAt(0.0, edge);
    g.setColorAt(0.32, light);
    g.setColorAt(0.55, base);
    g.setColorAt(1.0, shadow);
    return g;
}

void post(QPainter& p, const Camera& cam, double x, double z, const QColor& pad) {
    // The pole reaches 0.06 above kPostHeight, just past the cushion's top.
    const QPolygonF pole = upright(cam, x, z, 0.0, kPostHeight + 0.06, 0.12);
    p.setPen(Qt::NoPen);
    p.setBrush(across(pole, QColor(50, 50, 56), QColor(230, 230, 240), QColor(150, 150, 160),
                      QColor(30, 30, 35)));
    p.drawPolygon(pole);

    // Corner cushion over the turnbuckles.
    const QPolygonF cushion = upright(cam, x, z, 0.30, kPostHeight - 0.02, 0.30);
    // pw is the cushion's screen width at mid height; pen and seam widths scale from it.
    const double pw = cam.size({x, 0.9, z}, 0.30);
    QPainterPath pad1;
    pad1.addPolygon(cushion);
    pad1.closeSubpath();
    p.setBrush(across(cushion, mix(pad, Qt::black, 0.7), pad.lighter(140), pad,
                      mix(pad, Qt::black, 0.75)));
    p.setPen(QPen(mix(pad, Qt::black, 0.8), std::max(0.8, pw * 0.04), Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    p.drawPolygon(cushion);
    // Sheen down the cushion and stitched seams between its sections.
    const QPolygonF sheen = upright(cam, x - 0.05, z, 0.38, kPostHeight - 0.1, 0.035);
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(Qt::white, 0.5));
    p.drawPolygon(sheen);
    p.setPen(QPen(withAlpha(Qt::black, 0.4), std::max(0.8, pw * 0.05)));
    // Seams at 0.62, 1.0 and 1.36 each fall between two of the rope heights.
    for (double hgt : {0.62, 1.0, 1.36}) {
        const QPointF c = cam.at({x, hgt, z});
        p.drawLine(c - QPointF(pw * 0.42, 0), c + QPointF(pw * 0.42, 0));
    }
}

struct RingLook {
    QColor canvas;
    QColor skirt;
    // pads[0] and [1] go on the posts at z = +kPost, [2] and [3] at z = −kPost, left being −x.
    QColor pads[4]; // far-left, far-right, near-left, near-right
    double spot;    // strength of the light pool on the canvas
};

// Paints skirt, canvas, light pool, far ropes and posts, side ropes, then near ropes and posts:
// back to front for a camera on the −z side, which all the scenes here use.
void ring(QPainter& p, const Camera& cam, const RingLook& look, Rng& rng) {
    const double A = kApron, P = kPost;
    // f corners lie at z = +A and n corners at z = −A.
    const QPointF fl = cam.at({-A, 0, A}), fr = cam.at({A, 0, A});
    const QPointF nl = cam.at({-A, 0, -A}), nr = cam.at({A, 0, -A});

    // Skirt of the platform on every side that faces the camera, with the
    // game's name printed on it.
    const Vec3 eye = cam.eye();
    struct Face {
        Vec3 a, b;
        bool seen;
    };
    // A face is painted only when the eye is outside the platform on that side. setupBackground's
    // eye at x −4.4, z −6.4 sees the near face and the left one, since −4.4 < −3.7.
    const Face faces[] = {{{-A, 0, -A}, {A, 0, -A}, eye.z < -A},
                          {{A, 0, A}, {-A, 0, A}, eye.z > A},
                          {{-A, 0, A}, {-A, 0, -A}, eye.x < -A},
                          {{A, 0, -A}, {A, 0, A}, eye.x > A}};
    for (const Face& f : faces) {
        if (!f.seen)
            continue;
        QPolygonF skirt;
        // Top edge a to b, then down to kFloor at b and a, so skirt[0] is a top corner and
        // skirt[3] the bottom corner under it, which the gradient runs between.
        skirt << cam.at(f.a) << cam.at(f.b) << cam.at({f.b.x, kFloor, f.b.z})
              << cam.at({f.a.x, kFloor, f.a.z});
        QLinearGradient sg(0, skirt[0].y(), 0, skirt[3].y());
        sg.setColorAt(0.0, look.skirt);
        sg.setColorAt(1.0, mix(look.skirt, Qt::black, 0.85));
        p.setPen(Qt::NoPen);
        p.setBrush(sg);
        p.drawPolygon(skirt);
        p.save();
        QTransform face;
        QPolygonF unitFace;
        // A 100 × 16 design space is mapped onto the skirt by quadToQuad, so the stripes and name
        // follow the face's perspective; if no mapping exists, only the plain skirt shows.
        unitFace << QPointF(0, 0) << QPointF(100, 0) << QPointF(100, 16) << QPointF(0, 16);
        if (QTransform::quadToQuad(unitFace, skirt, face)) {
            p.setTransform(face, true);
            p.setPen(QPen(withAlpha(Qt::black, 0.3), 0.15));
            // 23 lines split the panel into 24 sections below a red top strip 1.2 tall and a thin
            // light line.
            for (int i = 1; i < 24; ++i)
                p.drawLine(QPointF(i * 100.0 / 24, 1.2), QPointF(i * 100.0 / 24, 16));
            p.fillRect(QRectF(0, 0, 100, 1.2), QColor(170, 20, 26));
            p.fillRect(QRectF(0, 1.2, 100, 0.35), QColor(230, 230, 230));
            QPainterPath name;
            QFont nf(QStringLiteral("DejaVu Sans"));
            nf.setBold(true);
            nf.setPixelSize(20);
            name.addText(0, 0, nf, QStringLiteral("KESTRAWYN '98"));
            const QRectF nb = name.boundingRect();
            // The name, built at 20 px, is scaled to 5.5 design units tall and 1.2 times that
            // wide, then centred at (50, 7.6).
            const double sc = 5.5 / nb.height();
            QTransform place;
            place.translate(50, 7.6);
            place.scale(sc * 1.2, sc);
            place.translate(-nb.center().x(), -nb.center().y());
            p.setPen(Qt::NoPen);
            p.setBrush(withAlpha(QColor(235, 235, 245), 0.45));
            p.drawPath(place.map(name));
        }
        p.restore();
    }

    // Canvas, brightest under the lights in the middle, with a padded edge.
    QPolygonF floor;
    floor << fl << fr << nr << nl;
    p.save();
    QTransform plane;
    QPolygonF unit;
    // Paired with fl, fr, nr, nl, so in the mapped space x = −1 is left, y = +1 is far, and (0, 0)
    // is the ring's centre.
    unit << QPointF(-1, 1) << QPointF(1, 1) << QPointF(1, -1) << QPointF(-1, -1);
    if (QTransform::quadToQuad(unit, floor, plane)) {
        p.setTransform(plane, true);
        // The radius 1.45 is just past the half diagonal of 1.414, so the corners come out nearly
        // at the darkest colour.
        QRadialGradient lit(QPointF(0, 0), 1.45);
        lit.setColorAt(0.0, look.canvas.lighter(108));
        lit.setColorAt(0.45, look.canvas);
        lit.setColorAt(1.0, mix(look.canvas, Qt::black, 0.6));
        p.setPen(Qt::NoPen);
        p.setBrush(lit);
        p.drawRect(QRectF(-1, -1, 2, 2));
        p.setPen(QPen(withAlpha(QColor(20, 40, 110), 0.55), 0.035));
        p.setBrush(withAlpha(QColor(20, 40, 110), 0.25));
        p.drawEllipse(QPointF(0, 0), 0.34, 0.34);
        p.drawEllipse(QPointF(0, 0), 0.27, 0.27);
        QPainterPath star;
        // Ten vertices every 36°, alternating radius 0.22 and 0.09, make a five-pointed star.
        for (int i = 0; i < 10; ++i) {
            const double ang = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
            const double rad = i % 2 == 0 ? 0.22 : 0.09;
            const QPointF pt(rad * std::cos(ang), rad * std::sin(ang));
            i == 0 ? star.moveTo(pt) : star.lineTo(pt);
        }
        star.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(QColor(180, 20, 30), 0.55));
        p.drawPath(star);
        // 260 faint scuffs, each 1.8 times as wide as tall, at random in black or white at 2 to 6%
        // alpha.
        for (int i = 0; i < 260; ++i) {
            p.setBrush(withAlpha(rng.unit() < 0.5 ? Qt::black : Qt::white, rng.range(0.02, 0.06)));
            const double s = rng.range(0.004, 0.03);
            p.drawEllipse(QPointF(rng.range(-0.95, 0.95), rng.range(-0.95, 0.95)), s * 1.8, s);
        }
        // Padded edge of the apron.
        p.setPen(QPen(withAlpha(Qt::white, 0.35), 0.02));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(-0.985, -0.985, 1.97, 1.97));
    }
    p.restore();

    // Pool of light on the canvas.
    const QPointF mid = cam.at({0, 0, 0});
    // Sums the x extents of the canvas's two diagonals, about twice its screen width; spanY does
    // the same for height.
    const double spanX = std::abs(fr.x() - nl.x()) + std::abs(nr.x() - fl.x());
    const double spanY = std::abs(nl.y() - fr.y()) + std::abs(nr.y() - fl.y());
    glow(p, mid, spanX * 0.35, spanY * 0.4, QColor(255, 245, 220), look.spot * 0.6);
    glow(p, mid, spanX * 0.15, spanY * 0.18, QColor(255, 250, 235), look.spot * 0.35);

    // Light is fixed at 1: far ropes get 0.6 of it, side ropes 0.8, near ropes all of it.
    const double light = 1.0;
    // Far ropes and posts first, then the sides, then the near side.
    for (std::size_t i = 0; i < kRopeHeights.size(); ++i)
        rope(p, cam, {-P, kRopeHeights[i], P}, {P, kRopeHeights[i], P}, kRopeColours[i],
             light * 0.6);
    // The far posts go after the far ropes so their cushions cover the rope ends.
    post(p, cam, -P, P, look.pads[0]);
    post(p, cam, P, P, look.pads[1]);
    // Side ropes run along x = ±P from the far posts toward the near ones.
    for (std::size_t i = 0; i < kRopeHeights.size(); ++i) {
        rope(p, cam, {-P, kRopeHeights[i], P}, {-P, kRopeHeights[i], -P}, kRopeColours[i],
             light * 0.8);
        rope(p, cam, {P, kRopeHeights[i], P}, {P, kRopeHeights[i], -P}, kRopeColours[i],
             light * 0.8);
    }
    for (std::size_t i = 0; i < kRopeHeights.size(); ++i)
        rope(p, cam, {-P, kRopeHeights[i], -P}, {P, kRopeHeights[i], -P}, kRopeColours[i], light);
    // The near posts are painted last, over every rope.
    post(p, cam, -P, -P, look.pads[2]);
    post(p, cam, P, -P, look.pads[3]);
}

// Square lighting rig hung over the ring, lamps pointing down.
void lightingRig(QPainter& p, const Camera& cam, double height, bool drawFrame) {
    // The frame's half-size 3.3 lies between the posts at 3.0 and the apron's edge at 3.7.
    const double s = 3.3;
    if (drawFrame) {
        const std::array<Vec3, 4> c = {Vec3{-s, height, s}, Vec3{s, height, s}, Vec3{s, height, -s},
                                       Vec3{-s, height, -s}};
        // Frame width is 0.22 world units seen at the first corner, never under 2 pixels.
        p.setPen(QPen(QColor(28, 28, 34), std::max(2.0, cam.size(c[0], 0.22))));
        for (std::size_t i = 0; i < 4; ++i)
            p.drawLine(cam.at(c[i]), cam.at(c[(i + 1) % 4]));
        p.setPen(QPen(QColor(70, 70, 80), 1.0));
        for (std::size_t i = 0; i < 4; ++i)
            p.drawLine(cam.at(c[i]) + QPointF(0, -1), cam.at(c[(i + 1) % 4]) + QPointF(0, -1));
        // Cables up into the dark.
        p.setPen(QPen(QColor(20, 20, 24), 1.0));
        for (const Vec3& v : c)
            p.drawLine(cam.at(v), cam.at({v.x * 0.8, height + 6.0, v.z * 0.8}));
    }
    // Four sides times three lamps at −2.2, 0 and 2.2 along each side: 12 lamps.
    for (int i = 0; i < 4; ++i) {
        for (int k = 0; k < 3; ++k) {
            const double t = -2.2 + 2.2 * k;
            const std::array<Vec3, 4> lamps = {Vec3{t, height, s}, Vec3{t, height, -s},
                                               Vec3{-s, height, t}, Vec3{s, height, t}};
            const Vec3 l = lamps[static_cast<std::size_t>(i)];
            const QPointF lp = cam.at(l);
            // Each lamp aims a quarter of the way from the centre toward itself; a lamp at (2.2,
            // h, 3.3) lights x −1.05 to 2.15 at z 0.825.
            const Vec3 aim{l.x * 0.25, 0.0, l.z * 0.25};
            const QPointF a0 = cam.at({aim.x - 1.6, 0.0, aim.z});
            const QPointF a1 = cam.at({aim.x + 1.6, 0.0, aim.z});
            beam(p, lp, a0, a1, QColor(255, 240, 200), 0.09);
            // drawFrame also governs the lamp glows, so without it only the beams are painted.
            if (drawFrame) {
                glow(p, lp, cam.size(l, 1.3), cam.size(l, 0.9), QColor(255, 235, 190), 0.8);
                glow(p, lp, cam.size(l, 0.35), cam.size(l, 0.25), Qt::white, 1.0);
            }
        }
    }
}

void arenaBackdrop(QPainter& p, const QRectF& r) {
    QLinearGradient g(0, r.top(), 0, r.bottom());
    g.setColorAt(0.0, QColor(4, 5, 10));
    g.setColorAt(0.5, QColor(12, 14, 24));
    g.setColorAt(1.0, QColor(6, 6, 10));
    p.fillRect(r, g);
}

// --- pictures ---------------------------------------------------------------

QImage mainScreen() {
    // Each scene takes its own fixed seed, so its layout does not depend on the other pictures.
    const int w = 429, h = 581;
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    Rng rng(37);
    arenaBackdrop(p, img.rect());

    // Eye 6 up and 12 back, aimed just above the canvas centre; the centre projects at 56% of the
    // height.
    const Camera cam({0, 6.0, -12.0}, {0, 0.2, 0}, 440, QPointF(w / 2.0, h * 0.56));
    // The stand fills the lower 84%, heads from radius 2 to 7, tier walls every 5 rows and 2
    // aisles; it is painted before the ring so the ring covers its near rows.
    crowd(p, QRectF(0, h * 0.16, w, h * 0.84),
          {2.0, 7.0, 0.1, 0.5, QColor(255, 225, 170), 0.006, 0.03, 5, 2, false}, rng);
    haze(p, QRectF(0, h * 0.1, w, h * 0.3), rng, 10, QColor(70, 80, 110), 0.3);
    // Darkness swallows the upper tiers.
    QLinearGradient fade(0, 0, 0, h * 0.45);
    fade.setColorAt(0.0, withAlpha(Qt::black, 0.95));
    fade.setColorAt(1.0, withAlpha(Qt::black, 0.0));
    p.fillRect(QRectF(0, 0, w, h * 0.45), fade);
    const QPointF mid = cam.at({0, 0, 0});
    // Warm light on the seats around the ring, centred on the ring's projected middle.
    glow(p, mid, w * 0.7, h * 0.3, QColor(255, 220, 160), 0.25); // spill on the floor seats
    const RingLook look{
        QColor(215, 222, 232),
        QColor(20, 34, 95),
        {QColor(200, 25, 30), QColor(235, 235, 235), QColor(235, 235, 235), QColor(25, 55, 190)},
        0.55};
    ring(p, cam, look, rng);
    // Ringside rows in the foreground, dark against the lit ring.
    crowd(p, QRectF(-10, h * 0.88, w + 20, h * 0.12),
          {9.0, 12.0, 0.12, 0.05, QColor(255, 220, 170), 0.0, 0.06, 0, 0, true}, rng);
    // The rig goes after the ring, so its beams and glows lie over ropes and posts.
    lightingRig(p, cam, 6.6, true);
    haze(p, QRectF(0, 0, w, h * 0.7), rng, 8, QColor(90, 95, 120), 0.18);
    vignette(p, img.rect(), 0.75);
    return img;
}

QImage fightScreen() {
    const int w = 1024, h = 768;
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    Rng rng(10);
    arenaBackdrop(p, img.rect());

    // A lower, closer eye with a longer focal length than mainScreen, so the ring fills more of
    // the frame.
    const Camera cam({0, 2.5, -8.6}, {0, 0.6, 0}, 760, QPointF(w / 2.0, h * 0.5));
    // Heads grow from 3 to 16 toward the bottom, with 4 aisles.
    crowd(p, QRectF(0, h * 0.04, w, h * 0.96),
          {3.0, 16.0, 0.1, 0.7, QColor(255, 225, 170), 0.005, 0.03, 5, 4, false}, rng);
    QLinearGradient fade(0, 0, 0, h * 0.35);
    fade.setColorAt(0.0, withAlpha(Qt::black, 0.95));
    fade.setColorAt(1.0, withAlpha(Qt::black, 0.0));
    p.fillRect(QRectF(0, 0, w, h * 0.35), fade);
    haze(p, QRectF(0, h * 0.05, w, h * 0.35), rng, 14, QColor(70, 80, 110), 0.25);
    // Here the rig goes before the ring, so posts and ropes cover the beams' lower ends.
    lightingRig(p, cam, 6.2, true);
    const RingLook look{
        QColor(215, 222, 232),
        QColor(20, 34, 95),
        {QColor(235, 235, 235), QColor(25, 55, 190), QColor(200, 25, 30), QColor(235, 235, 235)},
        0.6};
    ring(p, cam, look, rng);
    // Heads of the front row, between the camera and the ring.
    crowd(p, QRectF(-20, h * 0.93, w + 40, h * 0.07),
          {22.0, 24.0, 0.1, 0.05, QColor(255, 220, 170), 0.0, 0.04, 0, 0, true}, rng);
    haze(p, QRectF(0, 0, w, h * 0.6), rng, 10, QColor(100, 100, 120), 0.12);
    vignette(p, img.rect(), 0.7);
    return img;
}

QImage crowdScene() {
    const int w = 1024, h = 768;
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    Rng rng(77);
    arenaBackdrop(p, img.rect());
    // The area starts 10 pixels above the top, so the first row is cut off.
    crowd(p, QRectF(0, -10, w, h + 10),
          {5.0, 34.0, 0.12, 0.6, QColor(255, 220, 165), 0.014, 0.05, 4, 3, false}, rng);
    QLinearGradient fade(0, 0, 0, h * 0.5);
    fade.setColorAt(0.0, withAlpha(QColor(4, 5, 12), 0.9));
    fade.setColorAt(1.0, withAlpha(Qt::black, 0.0));
    p.fillRect(QRectF(0, 0, w, h * 0.5), fade);
    haze(p, QRectF(0, 0, w, h * 0.5), rng, 16, QColor(70, 80, 115), 0.28);
    // Beams sweep across from the rig above the ring.
    for (int i = 0; i < 4; ++i) {
        // Four beam groups near the quarter points of the width; each of a group's three beams
        // fans 25% wider than the last, from 20 pixels above the image to its bottom edge.
        const double x = (i + 0.5 + rng.range(-0.2, 0.2)) / 4.0 * w;
        const double l = rng.range(-380, -140), r = rng.range(140, 380);
        for (int k = 0; k < 3; ++k)
            beam(p, QPointF(x, -20), QPointF(x + l * (1.0 + 0.25 * k), h),
                 QPointF(x + r * (1.0 + 0.25 * k), h), QColor(200, 210, 255), 0.035);
    }
    haze(p, img.rect(), rng, 12, QColor(110, 110, 135), 0.12);
    vignette(p, img.rect(), 0.7);
    return img;
}

QImage setupBackground() {
    const int w = 612, h = 335;
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    Rng rng(15);
    arenaBackdrop(p, img.rect());
    // Across the ring from a neutral corner, low and close.
    const Camera cam({-4.4, 1.9, -6.4}, {0.6, 0.4, 0.9}, 360, QPointF(w / 2.0, h * 0.45));
    crowd(p, QRectF(0, h * 0.02, w, h * 0.98),
          {2.2, 7.0, 0.1, 0.45, QColor(255, 225, 170), 0.006, 0.02, 5, 2, false}, rng);
    haze(p, QRectF(0, 0, w, h * 0.5), rng, 8, QColor(70, 80, 110), 0.25);
    const RingLook look{
        QColor(215, 222, 232),
        QColor(20, 34, 95),
        {QColor(200, 25, 30), QColor(235, 235, 235), QColor(235, 235, 235), QColor(25, 55, 190)},
        0.45};
    ring(p, cam, look, rng);
    // Keep it dark: labels and option boxes sit on top.
    p.fillRect(img.rect(), withAlpha(Qt::black, 0.35));
    vignette(p, img.rect(), 0.85);
    return img;
}

// --- lettering -------------------------------------------------------------

QFont font(const char* family, bool bold, int px) {
    // If the family is missing, Qt substitutes another font; fit later sizes the result to its box
    // either way.
    QFont f(QString::fromLatin1(family));
    f.setBold(bold);
    f.setPixelSize(px);
    // No hinting keeps outlines unsnapped, so scaled paths keep their shapes.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// With zero spacing the string goes in as one addText call; otherwise each character is placed at
// the running advance plus spacing, and negative spacing tightens, as the monogram's −6 does. The
// baseline is at y = 0 with glyphs above it.
QPainterPath textPath(const QString& text, const QFont& f, double spacing = 0.0) {
    QPainterPath path;
    if (spacing == 0.0) {
        path.addText(0, 0, f, text);
        return path;
    }
    const QFontMetricsF fm(f);
    double x = 0;
    for (const QChar c : text) {
        path.addText(x, 0, f, QString(c));
        x += fm.horizontalAdvance(c) + spacing;
    }
    return path;
}

// Scales a path to fill target, keeping its proportions, centred.
QPainterPath fit(const QPainterPath& path, const QRectF& target) {
    const QRectF b = path.boundingRect();
    // Uses the smaller ratio so the path fits both ways: bounds 400 × 80 into 364 × 74 scale by
    // 0.91, and the spare height is split evenly.
    const double s = std::min(target.width() / b.width(), target.height() / b.height());
    QTransform t;
    t.translate(target.center().x(), target.center().y());
    t.scale(s, s);
    t.translate(-b.center().x(), -b.center().y());
    return t.map(path);
}

// Poster lettering: drop shadow, heavy outline, gradient face, top sheen.
void posterText(QPainter& p, const QPainterPath& path, const QBrush& face, const QColor& outline,
                double outlineW, QPointF shadow) {
    p.save();
    // Order matters: the shadow first, then the outline stroked at full width, then the face
    // filled over it, which hides the stroke's inner half so only outlineW / 2 shows outside.
    p.setPen(QPen(withAlpha(Qt::black, 0.7), outlineW, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(withAlpha(Qt::black, 0.7));
    p.drawPath(path.translated(shadow));
    p.setPen(QPen(outline, outlineW, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(face);
    p.drawPath(path);
    const QRectF b = path.boundingRect();
    // The clip keeps the sheen inside the letters; restore removes it.
    p.setClipPath(path);
    QLinearGradient sheen(0, b.top(), 0, b.top() + b.height() * 0.5);
    sheen.setColorAt(0.0, withAlpha(Qt::white, 0.55));
    sheen.setColorAt(1.0, withAlpha(Qt::white, 0.0));
    p.fillRect(QRectF(b.left(), b.top(), b.width(), b.height() * 0.48), sheen);
    p.restore();
}

QLinearGradient goldFace(const QRectF& b) {
    // Bright top, a sharp change between 45% and 55%, then bright again at the bottom, like metal
    // reflecting a horizon.
    QLinearGradient g(0, b.top(), 0, b.bottom());
    g.setColorAt(0.0, QColor(255, 250, 200));
    g.setColorAt(0.45, QColor(255, 200, 40));
    g.setColorAt(0.55, QColor(215, 120, 10));
    g.setColorAt(1.0, QColor(255, 215, 90));
    return g;
}

QLinearGradient chromeFace(const QRectF& b) {
    // The same idea in cold tones, with an even sharper change between 48% and 52%.
    QLinearGradient g(0, b.top(), 0, b.bottom());
    g.setColorAt(0.0, QColor(255, 255, 255));
    g.setColorAt(0.48, QColor(170, 185, 205));
    g.setColorAt(0.52, QColor(60, 70, 95));
    g.setColorAt(1.0, QColor(200, 215, 235));
    return g;
}

void sunburst(QPainter& p, const QRectF& r, QPointF centre, const QColor& a, const QColor& b,
              int rays) {
    p.save();
    p.setClipRect(r);
    p.fillRect(r, a);
    // Rays twice the diagonal long reach past the clip rectangle from any centre inside it.
    const double len = std::hypot(r.width(), r.height()) * 2;
    p.setPen(Qt::NoPen);
    p.setBrush(b);
    for (int i = 0; i < rays; ++i) {
        const double a0 = 2 * std::numbers::pi * i / rays;
        // Each ray fills half of its 2π / rays slot, so rays and gaps are equal; 36 rays gives 5°
        // each.
        const double a1 = a0 + std::numbers::pi / rays;
        QPolygonF ray;
        ray << centre << centre + QPointF(len * std::cos(a0), len * std::sin(a0))
            << centre + QPointF(len * std::cos(a1), len * std::sin(a1));
        p.drawPolygon(ray);
    }
    p.restore();
}

void star(QPainter& p, QPointF c, double r, const QBrush& fill) {
    QPainterPath s;
    for (int i = 0; i < 10; ++i) {
        const double ang = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        // Inner vertices at 42% of r make a five-pointed star; its outline is 18% of r and never
        // under 1.
        const double rad = i % 2 == 0 ? r : r * 0.42;
        const QPointF pt = c + QPointF(rad * std::cos(ang), rad * std::sin(ang));
        i == 0 ? s.moveTo(pt) : s.lineTo(pt);
    }
    s.closeSubpath();
    p.setPen(QPen(Qt::black, std::max(1.0, r * 0.18), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(s);
}

QImage productLogo() {
    const int w = 400, h = 130;
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = img.rect();
    // The rays spread from below the middle, at 62% of the height.
    sunburst(p, r, QPointF(w / 2.0, h * 0.62), QColor(120, 8, 12), QColor(160, 20, 22), 36);
    QRadialGradient dark(QPointF(w / 2.0, h * 0.55), w * 0.6);
    dark.setColorAt(0.0, withAlpha(Qt::black, 0.0));
    dark.setColorAt(1.0, withAlpha(Qt::black, 0.85));
    p.fillRect(r, dark);

    // Gold double frame of a fight poster.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(230, 180, 60), 3));
    p.drawRect(r.adjusted(3, 3, -3, -3));
    p.setPen(QPen(QColor(120, 80, 20), 1));
    p.drawRect(r.adjusted(8, 8, -8, -8));

    QPainterPath title =
        textPath(QStringLiteral("Kestrawyn '98"), font("DejaVu Serif", true, 80), 1.0);
    // Shear −0.18 shifts points above the baseline rightward, slanting the letters forward before
    // fit sizes them.
    title = QTransform().shear(-0.18, 0).map(title);
    title = fit(title, QRectF(18, 12, w - 36, 74));
    posterText(p, title, goldFace(title.boundingRect()), QColor(25, 5, 5), 5.0, QPointF(4, 4));
    // A thin pale stroke over the finished title lights its edges.
    QPainterPath thin = title;
    p.setPen(QPen(QColor(255, 235, 170), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawPath(thin);

    // Subtitle on a ribbon.
    const QRectF band(46, 92, w - 92, 25);
    QLinearGradient bandFill(0, band.top(), 0, band.bottom());
    bandFill.setColorAt(0.0, QColor(30, 30, 40));
    bandFill.setColorAt(1.0, QColor(5, 5, 8));
    QPolygonF ribbon;
    // Six points: the band's corners plus one 12 pixels beyond each end at mid height, so both
    // ends are pointed.
    ribbon << band.topLeft() << band.topRight() << QPointF(band.right() + 12, band.center().y())
           << band.bottomRight() << band.bottomLeft()
           << QPointF(band.left() - 12, band.center().y());
    p.setPen(QPen(QColor(230, 180, 60), 1.5));
    p.setBrush(bandFill);
    p.drawPolygon(ribbon);
    QPainterPath sub =
        textPath(QStringLiteral("HISTORIC BOXING SIMULATION"), font("DejaVu Sans", true, 30), 4.0);
    sub = fit(sub, band.adjusted(14, 6, -14, -6));
    posterText(p, sub, QColor(245, 245, 245), Qt::black, 2.0, QPointF(1, 1));
    // The gradient runs from y 96 to 112, matching the star's height around the band's centre.
    star(p, QPointF(26, band.center().y()), 8, goldFace(QRectF(0, 96, 1, 16)));
    star(p, QPointF(w - 26, band.center().y()), 8, goldFace(QRectF(0, 96, 1, 16)));
    return img;
}

// Text bent along a circle: along the top reading clockwise, or along the
// bottom reading left to right, upright either way.
void arcText(QPainter& p, QPointF centre, double radius, const QString& text, const QFont& f,
             bool top, const QBrush& fill) {
    const QFontMetricsF fm(f);
    const double spacing = f.pixelSize() * 0.12;
    double total = 0;
    for (const QChar c : text)
        total += fm.horizontalAdvance(c) + spacing;
    // total is the summed advances with spacing between characters but not after the last.
    total -= spacing;
    const double deg = 180.0 / std::numbers::pi;
    double pos = -total / 2;
    for (const QChar c : text) {
        const double adv = fm.horizontalAdvance(c);
        // A glyph's centre angle is its arc distance from the text's middle over the radius: 20
        // along on radius 40 gives 0.5 rad, about 28.6°.
        const double angle = (pos + adv / 2) / radius * deg;
        QPainterPath glyph;
        glyph.addText(-adv / 2, 0, f, QString(c));
        p.save();
        p.translate(centre);
        // Along the top, rotation and the baseline at −radius put the glyphs outside the circle
        // reading clockwise; along the bottom the opposite rotation keeps them reading left to
        // right, and the extra cap height puts their tops on the circle, still outside it.
        if (top) {
            p.rotate(angle);
            p.translate(0, -radius);
        } else {
            p.rotate(-angle);
            p.translate(0, radius + fm.capHeight());
        }
        // Outline first, then fill, so the fill covers the stroke's inner half.
        p.setPen(QPen(Qt::black, f.pixelSize() * 0.22, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(glyph);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawPath(glyph);
        p.restore();
        pos += adv + spacing;
    }
}

// The studio's round badge, drawn into box (a square).
void emblem(QPainter& p, const QRectF& box) {
    // s scales a 120-unit design to box's width; a 140 box gives s ≈ 1.17.
    const double s = box.width() / 120.0;
    const QPointF c = box.center();
    p.save();
    p.setPen(Qt::NoPen);
    // Metal rim.
    QConicalGradient rim(c, 45);
    rim.setColorAt(0.0, QColor(250, 250, 255));
    rim.setColorAt(0.25, QColor(110, 115, 130));
    rim.setColorAt(0.5, QColor(240, 240, 250));
    rim.setColorAt(0.75, QColor(90, 95, 110));
    rim.setColorAt(1.0, QColor(250, 250, 255));
    p.setBrush(Qt::black);
    p.drawEllipse(c, 59 * s, 59 * s);
    p.setBrush(rim);
    p.drawEllipse(c, 57 * s, 57 * s);
    // Dark ring carrying the name.
    QRadialGradient band(c, 54 * s);
    // The band's gradient is flat inside 70% of its radius and darkens toward the outer edge.
    band.setColorAt(0.7, QColor(110, 10, 16));
    band.setColorAt(1.0, QColor(60, 4, 8));
    p.setBrush(band);
    p.drawEllipse(c, 53 * s, 53 * s);
    p.setBrush(rim);
    // A second rim ring, 34 to 36 across, separates the name band from the centre disc.
    p.drawEllipse(c, 36 * s, 36 * s);
    QRadialGradient disc(c + QPointF(-8 * s, -10 * s), 40 * s);
    disc.setColorAt(0.0, QColor(40, 70, 160));
    disc.setColorAt(1.0, QColor(8, 14, 45));
    p.setBrush(disc);
    p.drawEllipse(c, 34 * s, 34 * s);

    const QBrush gold = goldFace(QRectF(c.x(), c.y() - 50 * s, 1, 100 * s));
    // 10.5 pixels per design scale, rounded but at least 7: a 140 box gives 12.
    const QFont ring =
        font("DejaVu Sans", true, std::max(7, static_cast<int>(std::lround(10.5 * s))));
    // Both words sit on radius 40, inside the band from 36 to 53.
    arcText(p, c, 40 * s, QStringLiteral("BRINDLECOTE"), ring, true, QColor(255, 230, 150));
    arcText(p, c, 40 * s, QStringLiteral("GAMES"), ring, false, QColor(255, 230, 150));
    // Stars at 44.5 to left and right separate the top word from the bottom one.
    star(p, c + QPointF(-44.5 * s, 0), 3.6 * s, gold);
    star(p, c + QPointF(44.5 * s, 0), 3.6 * s, gold);

    // Monogram.
    QPainterPath mono = textPath(QStringLiteral("BG"), font("DejaVu Serif", true, 80), -6.0);
    mono = QTransform().shear(-0.12, 0).map(mono);
    mono = fit(mono, QRectF(c.x() - 24 * s, c.y() - 17 * s, 48 * s, 34 * s));
    posterText(p, mono, QBrush(goldFace(mono.boundingRect())), QColor(20, 5, 0), 3.0 * s,
               QPointF(1.5 * s, 1.5 * s));
    // Highlight on the rim.
    glow(p, c + QPointF(-30 * s, -38 * s), 16 * s, 8 * s, Qt::white, 0.5);
    p.restore();
}

QImage studioEmblem() {
    QImage img(120, 120, QImage::Format_RGB32);
    // The emblem is round, so the corners stay this black.
    img.fill(Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    emblem(p, QRectF(0, 0, 120, 120));
    return img;
}

QImage studioLogo() {
    const int w = 400, h = 200;
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, 0, h);
    bg.setColorAt(0.0, QColor(6, 8, 20));
    bg.setColorAt(0.6, QColor(18, 24, 60));
    bg.setColorAt(1.0, QColor(2, 2, 6));
    p.fillRect(img.rect(), bg);
    glow(p, QPointF(w * 0.3, h * 0.45), w * 0.5, h * 0.5, QColor(60, 80, 160), 0.5);
    // Floor line with a reflection of the light.
    p.setPen(QPen(QColor(230, 180, 60), 1.0));
    p.drawLine(QPointF(20, 168), QPointF(w - 20, 168));
    glow(p, QPointF(w / 2.0, 168), w * 0.45, 6, QColor(255, 220, 140), 0.6);

    // The emblem sits in a 140-pixel box on the left; the lettering fills the space to its right.
    emblem(p, QRectF(18, 18, 140, 140));

    QPainterPath name =
        textPath(QStringLiteral("BRINDLECOTE"), font("DejaVu Serif", true, 80), 2.0);
    name = fit(name, QRectF(172, 38, 212, 48));
    posterText(p, name, chromeFace(name.boundingRect()), QColor(5, 5, 15), 3.5, QPointF(3, 3));
    QPainterPath games = textPath(QStringLiteral("GAMES"), font("DejaVu Sans", true, 60), 18.0);
    games = fit(games, QRectF(172, 94, 212, 28));
    posterText(p, games, goldFace(games.boundingRect()), QColor(20, 5, 0), 3.0, QPointF(2, 2));
    QPainterPath tag =
        textPath(QStringLiteral("INTERACTIVE ENTERTAINMENT"), font("DejaVu Sans", false, 40), 6.0);
    tag = fit(tag, QRectF(174, 132, 208, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 200, 225));
    p.drawPath(tag);
    p.setBrush(QColor(150, 155, 175));
    QPainterPath est = textPath(QStringLiteral("EST. 1994"), font("DejaVu Sans", false, 40), 6.0);
    // The line is centred in an 80 × 10 box just under the floor line.
    p.drawPath(fit(est, QRectF(w / 2.0 - 40, 177, 80, 10)));
    return img;
}

bool save(const QDir& dir, const char* name, const QImage& img, QString* failed) {
    // name is a file name inside dir.
    const QString path = dir.filePath(QString::fromLatin1(name));
    // 24-bit: no alpha channel in the files.
    if (!img.convertToFormat(QImage::Format_RGB888).save(path, "BMP")) {
        *failed = path;
        return false;
    }
    return true;
}

} // namespace

// && stops at the first failed save, so later pictures are not painted and *failed names that one
// file.
bool writePictures(const QDir& dir, QString* failed) {
    return save(dir, "37.bmp", mainScreen(), failed) &&
           save(dir, "10.bmp", fightScreen(), failed) &&
           save(dir, "crowd.bmp", crowdScene(), failed) &&
           save(dir, "15.bmp", setupBackground(), failed) &&
           save(dir, "kestra98.bmp", productLogo(), failed) &&
           save(dir, "ozl.bmp", studioEmblem(), failed) &&
           save(dir, "studio.bmp", studioLogo(), failed);
}
