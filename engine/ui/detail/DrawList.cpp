/*
 * Turns a root's object tree into flat sorted lists that drawing and hit testing then read.
 * Rebuild walks the tree once, parents before children, and records panels, widgets and colliders,
 * then sorts the last two by panel order, depth and visiting sequence. Render goes through the
 * widgets from back to front, while Hits goes through the colliders from the far end, so what is
 * drawn last is hit first. Widgets and colliders refer to their panel by index into panels_, so
 * that vector must keep its order until the next Rebuild. Panel alpha and clipping are as they
 * were at the last Rebuild.
 */
#include "engine/ui/detail/DrawList.h"

#include <algorithm>
#include <climits>

#include "engine/core/GameObject.h"
#include "engine/render/DrawBatch.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/detail/UIParts.h"

namespace engine::ui::detail {
namespace {

glm::vec2 Apply2(const glm::mat4& m, glm::vec2 p) { return glm::vec2(m * glm::vec4(p, 0.0f, 1.0f)); }

// A quad with its own colour keeps its red, green and blue and is only faded. The alpha argument
// already combines widget and panel, so widget.a is not read here: a quad alpha of 0.5 with an
// alpha argument of 0.5 gives 0.25.
Color32 Tint(const UIQuad& q, const Color& widget, float alpha) {
    const Color& c = q.color;
    if (q.ownColor) return ToColor32({c.r, c.g, c.b, c.a * alpha});
    return ToColor32({c.r * widget.r, c.g * widget.g, c.b * widget.b, c.a * alpha});
}

}  // namespace

struct DrawList::WalkState {
    std::uint32_t sequence = 0;
};

void DrawList::Rebuild(UIRoot& root) {
    panels_.clear();
    widgets_.clear();
    hits_.clear();
    // Index 0 stands for content outside any panel. Its defaults are depth 0, full alpha and no
    // clip, so a panel of negative depth sorts behind it.
    panels_.push_back(PanelEntry{});  // the root's own level
    WalkState state;
    Walk(*root.transform(), 0, state);

    // Panels by depth, then the order they were met in (their hierarchy order).
    std::vector<int> byDepth(panels_.size());
    // Indices are sorted instead of the entries, because widgets and hits already store positions
    // in panels_. With depths 0, 5 and 2, byDepth becomes 0, 2, 1 and the orders become 0, 2 and
    // 1.
    for (std::size_t i = 0; i < byDepth.size(); ++i) byDepth[i] = static_cast<int>(i);
    std::stable_sort(byDepth.begin(), byDepth.end(),
                     [&](int a, int b) { return panels_[a].depth < panels_[b].depth; });
    for (std::size_t i = 0; i < byDepth.size(); ++i) panels_[byDepth[i]].order = static_cast<int>(i);

    // The sequence is unique to each object, so two entries from different objects never tie and
    // the plain sort gives a repeatable order.
    auto before = [&](int panelA, int depthA, std::uint32_t seqA, int panelB, int depthB, std::uint32_t seqB) {
        const int oa = panels_[panelA].order, ob = panels_[panelB].order;
        if (oa != ob) return oa < ob;
        if (depthA != depthB) return depthA < depthB;
        return seqA < seqB;
    };
    std::sort(widgets_.begin(), widgets_.end(), [&](const WidgetEntry& a, const WidgetEntry& b) {
        return before(a.panel, a.depth, a.sequence, b.panel, b.depth, b.sequence);
    });
    std::sort(hits_.begin(), hits_.end(), [&](const HitEntry& a, const HitEntry& b) {
        return before(a.panel, a.depth, a.sequence, b.panel, b.depth, b.sequence);
    });
}

int DrawList::Walk(const Transform& t, int panel, WalkState& state) {
    GameObject* go = t.gameObject();
    // INT_MAX means no widget was found, and the minimum taken by the caller ignores it. The whole
    // subtree is skipped, so testing activeSelf at each step is enough below the root.
    if (!go->activeSelf()) return INT_MAX;
    // Taken before the children are visited, so a parent has a lower number than its descendants
    // and is drawn beneath them at equal depth.
    const std::uint32_t sequence = state.sequence++;
    const UIParts parts(*go);

    // A disabled panel opens no entry, and its content then belongs to the enclosing panel.
    if (UIPanel* p = parts.panel(); p && p->isActiveAndEnabled()) {
        const PanelEntry parent = panels_[static_cast<std::size_t>(panel)];
        PanelEntry e;
        e.panel = p;
        e.depth = p->depth();
        // Alpha multiplies down the nesting: a panel at 0.5 inside another at 0.5 draws at 0.25.
        // Depth, by contrast, is not relative to the parent.
        e.alpha = parent.alpha * p->alpha();
        if (p->clips()) {
            // The index this entry receives from the push_back below; no other panel may be added
            // in between.
            e.clipOwner = static_cast<int>(panels_.size());
            e.clip = p->clipRegion();
            e.clipToWorld = p->transform()->localToWorldMatrix();
            e.worldToClip = glm::inverse(e.clipToWorld);
            if (parent.clipOwner >= 0) {
                // The outer clip, brought into this panel's space, narrows this one.
                const glm::mat4 outerToHere = e.worldToClip * parent.clipToWorld;
                const engine::Rect& o = parent.clip.rect;
                glm::vec2 lo{1e30f}, hi{-1e30f};
                for (glm::vec2 c : {glm::vec2(o.xMin(), o.yMin()), glm::vec2(o.xMax(), o.yMin()),
                                    glm::vec2(o.xMax(), o.yMax()), glm::vec2(o.xMin(), o.yMax())}) {
                    // The four corners are boxed in this panel's axes. If the outer clip spans 0
                    // to 100 and this panel is shifted by 30, it becomes -30 to 70, and a local
                    // clip of 0 to 100 narrows to 0 to 70. Only the rectangle narrows; the
                    // softness stays this panel's own.
                    const glm::vec2 q = Apply2(outerToHere, c);
                    lo = glm::min(lo, q), hi = glm::max(hi, q);
                }
                e.clip.rect = Intersect(e.clip.rect, {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
            }
        } else {
            e.clipOwner = parent.clipOwner;
            e.clip = parent.clip;
            e.clipToWorld = parent.clipToWorld;
            e.worldToClip = parent.worldToClip;
        }
        // From here on the object's own widget, its collider and its children belong to the new
        // panel.
        panel = static_cast<int>(panels_.size());
        panels_.push_back(e);
    }

    int minDepth = INT_MAX;
    UIWidget* widget = parts.widget();
    if (widget && widget->isActiveAndEnabled()) {
        widget->geometry();  // brought up to date here, so drawing only reads
        widgets_.push_back({widget, panel, widget->depth(), sequence});
        minDepth = widget->depth();
    } else {
        widget = nullptr;
    }
    // Kept as an index because the children may add hits and move the vector's storage. The depth
    // is filled in once they have been visited.
    std::size_t hit = SIZE_MAX;
    if (UICollider* c = parts.collider(); c && c->isActiveAndEnabled()) {
        hit = hits_.size();
        hits_.push_back({c, panel, 0, sequence});
    }
    for (int i = 0; i < t.childCount(); ++i) {
        const int childPanelBefore = static_cast<int>(panels_.size());
        const int d = Walk(*t.GetChild(i), panel, state);
        // Only widgets of this same panel say how deep a widget-less collider sits.
        if (static_cast<int>(panels_.size()) == childPanelBefore) minDepth = std::min(minDepth, d);
    }
    // A collider takes its own widget's depth, else the lowest depth found below it, else 0. Over
    // children at 3 and 7 it gets 3, and a collider on the child at 3 still wins by its later
    // sequence.
    if (hit != SIZE_MAX) hits_[hit].depth = widget ? widget->depth() : (minDepth == INT_MAX ? 0 : minDepth);
    return minDepth;
}

void DrawList::Render(DrawBatch& batch) const {
    // Reused between quads and calls to avoid repeated allocation; it is cleared before each cut.
    static thread_local std::vector<UIQuad> clipped;
    auto add = [&batch](const glm::mat4& m, const UIQuad& q, Color32 c) {
        const glm::vec3 corners[4] = {glm::vec3(m * glm::vec4(q.pos[0], 0, 1)), glm::vec3(m * glm::vec4(q.pos[1], 0, 1)),
                                      glm::vec3(m * glm::vec4(q.pos[2], 0, 1)), glm::vec3(m * glm::vec4(q.pos[3], 0, 1))};
        batch.AddQuad(q.texture, corners, q.uv, c, q.blend);
    };
    for (const WidgetEntry& entry : widgets_) {
        UIWidget* w = entry.widget.get();
        if (!w) continue;
        const PanelEntry& pe = panels_[static_cast<std::size_t>(entry.panel)];
        // The widget's alpha is read now, while the panel's comes from the last Rebuild.
        const float alpha = w->alpha() * pe.alpha;
        if (alpha <= 0.0f) continue;
        const UIGeometry& geo = w->geometry();
        if (geo.empty()) continue;
        const Color color = w->color();
        const glm::mat4& toWorld = w->transform()->localToWorldMatrix();
        const bool clip = pe.clipOwner >= 0;
        const glm::mat4 toClip = clip ? pe.worldToClip * toWorld : glm::mat4(1.0f);
        const bool soft = clip && pe.clip.softness != glm::vec2(0.0f);
        for (const UIQuad& q : geo.quads()) {
            if (!clip) {
                add(toWorld, q, Tint(q, color, alpha));
                continue;
            }
            // Cutting works on a copy in the clip owner's space, so the original quad is still at
            // hand for the uncut path.
            UIQuad local = q;
            glm::vec2 lo{1e30f}, hi{-1e30f};
            for (glm::vec2& p : local.pos) {
                p = Apply2(toClip, p);
                lo = glm::min(lo, p), hi = glm::max(hi, p);
            }
            const engine::Rect box{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
            if (RectOutside(box, pe.clip.rect)) continue;
            clipped.clear();
            // A soft edge can fade quads that lie wholly inside the rectangle, so those go through
            // the clipper as well.
            if ((soft || !RectInside(box, pe.clip.rect)) && ClipQuad(local, pe.clip, clipped)) {
                // The parts are already in clip space, hence clipToWorld and not the widget's own
                // matrix.
                for (const UIQuad& part : clipped) add(pe.clipToWorld, part, Tint(part, color, alpha));
                continue;
            }
            // Wholly inside, or a shape the clipper does not cut (drawn whole when partly inside).
            add(toWorld, q, Tint(q, color, alpha));
        }
    }
}

// Walks hits_ backwards for topmost first. A point must lie in the collider and also in its
// panel's clip rectangle, edges included; softness plays no part, so a faded border can still be
// hit.
std::vector<DrawList::Hit> DrawList::Hits(const glm::vec3& worldPoint, bool firstOnly) const {
    std::vector<Hit> out;
    for (auto it = hits_.rbegin(); it != hits_.rend(); ++it) {
        UICollider* c = it->collider.get();
        // Checked again here, since the collider may have been destroyed or disabled after the
        // walk.
        if (!c || !c->isActiveAndEnabled()) continue;
        const glm::vec3 local = c->transform()->InverseTransformPoint(worldPoint);
        if (!c->Contains({local.x, local.y})) continue;
        const PanelEntry& pe = panels_[static_cast<std::size_t>(it->panel)];
        if (pe.clipOwner >= 0) {
            const glm::vec2 p = glm::vec2(pe.worldToClip * glm::vec4(worldPoint, 1.0f));
            const engine::Rect& r = pe.clip.rect;
            if (p.x < r.xMin() || p.x > r.xMax() || p.y < r.yMin() || p.y > r.yMax()) continue;
        }
        out.push_back({c->gameObject(), {local.x, local.y}});
        if (firstOnly) break;
    }
    return out;
}

std::vector<DrawList::Hit> DrawList::RaycastAll(const glm::vec3& worldPoint) const { return Hits(worldPoint, false); }

std::optional<DrawList::Hit> DrawList::Raycast(const glm::vec3& worldPoint) const {
    auto hits = Hits(worldPoint, true);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

}  // namespace engine::ui::detail
