/*
 * Tells a component registry which render, physics and UI components exist, the name of each, and
 * which of its values can be reached by name. The tables at the top give names to enum values and
 * to the members of the particle structs. A value is registered either as a pointer to a data
 * member, which is written directly, or as a getter and setter pair, so that a write runs the
 * setter's code. Some values are also marked with the part of a map shape they can come from:
 * size, radius or points. registerEngineComponents is the entry point and passes one registry
 * through the three groups.
 */
#include "engine/register/EngineComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/MapShape.h"
#include "engine/content/UiFieldCodecs.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/EdgeCollider.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/LiquidParticle.h"
#include "engine/render/LiquidRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/ParticleTemplate.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"  // LiquidRenderer and Text own one
#include "engine/ui/Animator.h"
#include "engine/ui/BackKeyTarget.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

// Each enumerator is paired with the text that stands for it. The text is spelled out separately,
// so renaming an enumerator in C++ leaves the name used in content alone, while editing the text
// changes that name. A new enumerator needs its own pair here to have a name.
ENGINE_ENUM_NAMES(MapShape::Kind, {MapShape::Kind::Rectangle, "Rectangle"},
                  {MapShape::Kind::Ellipse, "Ellipse"}, {MapShape::Kind::Point, "Point"},
                  {MapShape::Kind::Polygon, "Polygon"}, {MapShape::Kind::Polyline, "Polyline"},
                  {MapShape::Kind::Tile, "Tile"}, {MapShape::Kind::Text, "Text"})
ENGINE_ENUM_NAMES(ShapeRenderer::Shape, {ShapeRenderer::Shape::Box, "Box"},
                  {ShapeRenderer::Shape::Circle, "Circle"}, {ShapeRenderer::Shape::Polygon, "Polygon"})

ENGINE_ENUM_NAMES(BodyType, {BodyType::Dynamic, "Dynamic"}, {BodyType::Kinematic, "Kinematic"},
                  {BodyType::Static, "Static"})
ENGINE_ENUM_NAMES(FillMethod, {FillMethod::None, "None"}, {FillMethod::Horizontal, "Horizontal"},
                  {FillMethod::Vertical, "Vertical"}, {FillMethod::Radial360, "Radial360"})
ENGINE_ENUM_NAMES(TextAnchor, {TextAnchor::UpperLeft, "UpperLeft"}, {TextAnchor::UpperCenter, "UpperCenter"},
                  {TextAnchor::UpperRight, "UpperRight"}, {TextAnchor::MiddleLeft, "MiddleLeft"},
                  {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
                  {TextAnchor::LowerLeft, "LowerLeft"}, {TextAnchor::LowerCenter, "LowerCenter"},
                  {TextAnchor::LowerRight, "LowerRight"})

ENGINE_STRUCT_FIELDS(ParticleTemplate::SizeKey, member("t", &ParticleTemplate::SizeKey::t),
                     member("value", &ParticleTemplate::SizeKey::value))
ENGINE_STRUCT_FIELDS(ParticleTemplate::ColorKey, member("t", &ParticleTemplate::ColorKey::t),
                     member("color", &ParticleTemplate::ColorKey::color))
ENGINE_STRUCT_FIELDS(
    ParticleTemplate, member("name", &ParticleTemplate::name),
    member("duration", &ParticleTemplate::duration), member("looping", &ParticleTemplate::looping),
    member("burstCount", &ParticleTemplate::burstCount), member("rate", &ParticleTemplate::rate),
    member("maxParticles", &ParticleTemplate::maxParticles),
    member("lifetimeMin", &ParticleTemplate::lifetimeMin),
    member("lifetimeMax", &ParticleTemplate::lifetimeMax), member("speedMin", &ParticleTemplate::speedMin),
    member("speedMax", &ParticleTemplate::speedMax), member("direction", &ParticleTemplate::direction),
    member("spread", &ParticleTemplate::spread), member("emitRadius", &ParticleTemplate::emitRadius),
    member("gravity", &ParticleTemplate::gravity), member("drag", &ParticleTemplate::drag),
    member("sizeMin", &ParticleTemplate::sizeMin), member("sizeMax", &ParticleTemplate::sizeMax),
    member("sizeOverLife", &ParticleTemplate::sizeOverLife),
    member("colorOverLife", &ParticleTemplate::colorOverLife), member("spinMin", &ParticleTemplate::spinMin),
    member("spinMax", &ParticleTemplate::spinMax), member("sprite", &ParticleTemplate::sprite),
    member("playOnStart", &ParticleTemplate::playOnStart),
    member("destroyWhenDone", &ParticleTemplate::destroyWhenDone))

namespace {

void registerRender(ComponentRegistry& r) {
    // Every renderer takes its place in the draw order the same way.
    auto layer = [] { return field("sortingLayer", &Renderer::sortingLayer); };
    // Both helpers point at members of Renderer, so they fit any type that inherits from it, and
    // each call builds a new descriptor. Camera and LiquidParticle are registered without them.
    auto order = [] { return field("sortingOrder", &Renderer::sortingOrder); };

    r.add<Camera>("Camera", field("orthographicSize", &Camera::orthographicSize),
                  field("backgroundColor", &Camera::backgroundColor), field("depth", &Camera::depth),
                  field("clearBackground", &Camera::clearBackground),
                  field("cullingMask", &Camera::cullingMask), field("canvasSize", &Camera::canvasSize));
    // Only size has a map source, so a map shape can set how large the sprite is but not its pivot
    // or pixelsPerUnit. The colour goes through setColor instead of straight into a member, so
    // whatever the setter does on a change also happens for values set by name.
    r.add<SpriteRenderer>("SpriteRenderer", layer(), order(), field("sprite", &SpriteRenderer::sprite),
                          field("size", &SpriteRenderer::size).fromMap(MapSource::Size),
                          field("pixelsPerUnit", &SpriteRenderer::pixelsPerUnit),
                          field("pivot", &SpriteRenderer::pivot), field("flipX", &SpriteRenderer::flipX),
                          field("flipY", &SpriteRenderer::flipY),
                          field("textureOffset", &SpriteRenderer::textureOffset),
                          property("color", &SpriteRenderer::color, &SpriteRenderer::setColor));
    // Size, radius and points each have their own map source, because the same component can be a
    // Box, a Circle or a Polygon.
    r.add<ShapeRenderer>("ShapeRenderer", layer(), order(), field("shape", &ShapeRenderer::shape),
                         field("size", &ShapeRenderer::size).fromMap(MapSource::Size),
                         field("radius", &ShapeRenderer::radius).fromMap(MapSource::Radius),
                         field("points", &ShapeRenderer::points).fromMap(MapSource::Points),
                         field("offset", &ShapeRenderer::offset),
                         property("color", &ShapeRenderer::color, &ShapeRenderer::setColor));
    // Its points are world units unless useWorldSpace is off, so a map's local points are not
    // handed to it.
    r.add<LineRenderer>("LineRenderer", layer(), order(), field("points", &LineRenderer::points),
                        field("width", &LineRenderer::width),
                        field("useWorldSpace", &LineRenderer::useWorldSpace),
                        field("roundCaps", &LineRenderer::roundCaps),
                        property("color", &LineRenderer::color, &LineRenderer::setColor));
    r.add<ParticleEffect>("ParticleEffect", layer(), order(), field("settings", &ParticleEffect::settings),
                          property("color", &ParticleEffect::color, &ParticleEffect::setColor));
    r.add<LiquidRenderer>(
        "LiquidRenderer", layer(), order(), field("kind", &LiquidRenderer::kind),
        field("layerMask", &LiquidRenderer::layerMask), field("iterations", &LiquidRenderer::iterations),
        field("blurSpread", &LiquidRenderer::blurSpread), field("downsample", &LiquidRenderer::downsample),
        field("threshold", &LiquidRenderer::threshold), field("softness", &LiquidRenderer::softness),
        field("particleScale", &LiquidRenderer::particleScale),
        field("bubbleCell", &LiquidRenderer::bubbleCell), field("bubbleColor", &LiquidRenderer::bubbleColor),
        property("color", &LiquidRenderer::color, &LiquidRenderer::setColor));
    // The radius can come from a map shape, as it can for ShapeRenderer and CircleCollider, so a
    // round shape in a map can size all three alike.
    r.add<LiquidParticle>("LiquidParticle", field("kind", &LiquidParticle::kind),
                          field("radius", &LiquidParticle::radius).fromMap(MapSource::Radius));
}

void registerPhysics(ComponentRegistry& r) {
    // Properties throughout, because the setters do more than store. Most keep the value for a
    // body made later and also pass it to the body that exists now, so values may be set before
    // the object is active. Some also bring the value into range: negative damping becomes 0, a
    // mass of 0 or below means the colliders' mass, and a maxSpeed of 0 or below means no limit.
    // The mass getter reports the body's real mass, so reading 2.5 from a body with automatic mass
    // and writing it back fixes the mass at 2.5.
    r.add<Rigidbody>(
        "Rigidbody", property("bodyType", &Rigidbody::bodyType, &Rigidbody::setBodyType),
        property("gravityScale", &Rigidbody::gravityScale, &Rigidbody::setGravityScale),
        property("velocity", &Rigidbody::velocity, &Rigidbody::setVelocity),
        property("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::setAngularVelocity),
        property("freezeRotation", &Rigidbody::freezeRotation, &Rigidbody::setFreezeRotation),
        property("linearDamping", &Rigidbody::linearDamping, &Rigidbody::setLinearDamping),
        property("angularDamping", &Rigidbody::angularDamping, &Rigidbody::setAngularDamping),
        property("mass", &Rigidbody::mass, &Rigidbody::setMass),
        property("bullet", &Rigidbody::isBullet, &Rigidbody::setBullet),
        property("maxSpeed", &Rigidbody::maxSpeed, &Rigidbody::setMaxSpeed),
        property("sleepingAllowed", &Rigidbody::sleepingAllowed, &Rigidbody::setSleepingAllowed));

    // What every collider shares.
    auto offset = [] { return property("offset", &Collider::offset, &Collider::setOffset); };
    // The registered name follows the getter, isTrigger, although the setter is called setTrigger.
    auto trigger = [] { return property("isTrigger", &Collider::isTrigger, &Collider::setTrigger); };
    auto friction = [] { return property("friction", &Collider::friction, &Collider::setFriction); };
    auto restitution = [] {
        return property("restitution", &Collider::restitution, &Collider::setRestitution);
    };
    // Density and area together give the body its mass as long as the Rigidbody has none set: a 2
    // x 3 box with density 0.5 adds 3. With a mass set there, the total is that mass whatever the
    // densities are.
    auto density = [] { return property("density", &Collider::density, &Collider::setDensity); };

    // The size goes through setSize and can come from a map shape's size, the same source that
    // SpriteRenderer and ShapeRenderer use, so picture and collider can match.
    r.add<BoxCollider>("BoxCollider", offset(), trigger(), friction(), restitution(), density(),
                       property("size", &BoxCollider::size, &BoxCollider::setSize).fromMap(MapSource::Size));
    r.add<CircleCollider>(
        "CircleCollider", offset(), trigger(), friction(), restitution(), density(),
        property("radius", &CircleCollider::radius, &CircleCollider::setRadius).fromMap(MapSource::Radius));
    // Each write of the points runs setPoints, which splits the outline into convex pieces
    // straight away. An outline that cannot be split leaves no pieces, and the error is handed out
    // later, when makeShapes is asked for shapes. Reading the property gives back the outline as
    // it was set, not the pieces.
    r.add<PolygonCollider>(
        "PolygonCollider", offset(), trigger(), friction(), restitution(), density(),
        property("points", &PolygonCollider::points, &PolygonCollider::setPoints).fromMap(MapSource::Points));
    // Takes the same map source as PolygonCollider, so one list of points in a map can serve
    // either; the component chosen decides which collider it becomes.
    r.add<EdgeCollider>(
        "EdgeCollider", offset(), trigger(), friction(), restitution(), density(),
        property("points", &EdgeCollider::points, &EdgeCollider::setPoints).fromMap(MapSource::Points));
}

void registerUi(ComponentRegistry& r) {
    // The size of a canvas has no map source, unlike that of a sprite or a box, so a map shape
    // does not set it.
    r.add<Canvas>("Canvas", field("sortingOrder", &Canvas::sortingOrder), field("size", &Canvas::size),
                  field("capturesInput", &Canvas::capturesInput));
    // Of these values only anchoredPosition goes through a setter; the anchors, pivot and
    // sizeDelta are written straight into their members.
    r.add<RectTransform>(
        "RectTransform", field("anchorMin", &RectTransform::anchorMin),
        field("anchorMax", &RectTransform::anchorMax), field("pivot", &RectTransform::pivot),
        field("sizeDelta", &RectTransform::sizeDelta),
        property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::setAnchoredPosition));

    // Colour and raycastTarget belong to Graphic, so one pair of helpers serves both Image and
    // Text. Button is registered without them and lists colours of its own for the normal, pressed
    // and disabled states.
    auto color = [] { return property("color", &Graphic::color, &Graphic::setColor); };
    auto raycast = [] { return field("raycastTarget", &Graphic::raycastTarget); };
    r.add<Image>("Image", color(), raycast(), field("sprite", &Image::sprite),
                 field("fillMethod", &Image::fillMethod), field("fillOrigin", &Image::fillOrigin),
                 field("fillAmount", &Image::fillAmount), field("fillClockwise", &Image::fillClockwise),
                 field("preserveAspect", &Image::preserveAspect));
    r.add<Text>("Text", color(), raycast(), field("text", &Text::text), field("fontSize", &Text::fontSize),
                field("bold", &Text::bold), field("font", &Text::font), field("alignment", &Text::alignment),
                field("wrap", &Text::wrap));
    // The three state colours are plain members, while interactable goes through setInteractable,
    // so a change made by name takes the same path as one made in code.
    r.add<Button>("Button", field("commands", &Button::commands), field("normalColor", &Button::normalColor),
                  field("pressedColor", &Button::pressedColor),
                  field("disabledColor", &Button::disabledColor),
                  property("interactable", &Button::interactable, &Button::setInteractable));
    r.add<BackKeyTarget>("BackKeyTarget", field("button", &BackKeyTarget::button),
                         field("commands", &BackKeyTarget::commands));
    r.add<Animator>("Animator", field("controller", &Animator::controller),
                    field("unscaledTime", &Animator::unscaledTime),
                    field("keepStateOnDisable", &Animator::keepStateOnDisable));
}

}  // namespace

// Call this on a registry before content that names these components is read from it. The sandbox
// components are not included; registerDemoComponents adds those.
void registerEngineComponents(ComponentRegistry& registry) {
    // A scene object can carry a shape too, for components written to read one from a map.
    registry.add<MapShape>("MapShape", field("kind", &MapShape::kind), field("size", &MapShape::size),
                           field("points", &MapShape::points), field("tiledId", &MapShape::tiledId),
                           field("className", &MapShape::className));
    // The groups fill the same registry, so a component added to one of them needs a name that
    // none of the others uses.
    registerRender(registry);
    registerPhysics(registry);
    registerUi(registry);
}

}  // namespace engine
