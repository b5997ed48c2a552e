/*
 * Turns scene and template JSON into trees of objects that no scene holds yet. For a scene file
 * the order is parse, buildSome until it returns true, resolve, then take; buildAll covers the two
 * middle steps. References between objects are only recorded while building and are set in
 * resolveAll, once their targets exist. Templates run through the same Impl: TemplateCache::get
 * reads one and builds it once as a trial, and buildObject copies its root wherever an entry names
 * it. A failed check inside a build throws LoadFailure, which refuseOnFailure turns into a
 * LoadError carrying the file label.
 */
#include "platform/core/scene_loader.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <utility>

#include "platform/core/assets.h"
#include "platform/core/json_parse.h"
#include "platform/core/load_context.h"
#include "platform/core/quote.h"
#include "platform/core/type_builder.h"

namespace sw {

using nlohmann::json;

// With file "a.json", place "objects[2].name" and problem "bad" this gives "a.json: at
// objects[2].name: bad". An empty place means the problem concerns the file as a whole.
std::string LoadError::message() const {
    if (place.empty())
        return file + ": " + problem;
    return file + ": at " + place + ": " + problem;
}

namespace {

// Thrown by fail and resolveAll. It holds no file name, because the code that throws knows only
// the place; refuseOnFailure adds the label.
struct LoadFailure {
    std::string place;
    std::string problem;
};

// rfind with position 0 can match only at the start, so this is a prefix test that does not search
// the rest of the key.
bool isComment(const std::string& key) {
    return key.rfind("//", 0) == 0;
}

// A segment of a place, which may be a key from the file: as written when it is short plain text,
// else quoted, so that no key can stretch or break the error line.
std::string placeKey(const std::string& key) {
    // Bytes outside ASCII fail the test whether char is signed (negative, below ' ') or unsigned
    // (above 0x7f), so such keys are quoted. A key of 120 bytes can stay plain, one of 121 cannot.
    bool plain = !key.empty() && key.size() <= 120 &&
                 std::all_of(key.begin(), key.end(),
                             [](char c) { return c >= ' ' && c < 0x7f && c != '"' && c != '\\'; });
    return plain ? key : sw::quoted(key);
}

// Objects inside objects being built now on this thread, counted across the templates read on
// the way (each is built on the same stack), so that the limit holds before the stack runs out.
thread_local int nestingNow = 0;

class Nesting {
public:
    // The check comes before the increment: when fail throws here the destructor does not run, so
    // the count must still be untouched. With a limit of N the Nth level is accepted and the next
    // one refused.
    explicit Nesting(const LoadContext& ctx) {
        if (nestingNow >= kMaxObjectNesting)
            ctx.fail("objects nest deeper than " + std::to_string(kMaxObjectNesting) + " levels");
        ++nestingNow;
    }
    ~Nesting() { --nestingNow; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;
};

// Runs one step of building; a failure of the step, or any error of the JSON library, becomes
// `error` and false.
template <class Step>
bool refuseOnFailure(const std::string& label, LoadError& error, Step&& step) {
    // Only these two kinds of exception are turned into an error; others, such as running out of
    // memory, pass through to the caller. `error` is written only on failure.
    try {
        step();
        return true;
    } catch (const LoadFailure& f) {
        error = {label, f.place, f.problem};
    } catch (const nlohmann::json::exception& e) {
        // The place stays empty because an exception of the JSON library does not carry the
        // builder's place.
        error = {label, "", "unreadable data: " + sw::quoted(e.what())};
    }
    return false;
}

// "template" is missing here on purpose of the check in buildNode: a template's root entry goes
// straight to buildNode, so it must be a plain object, while its children may name further
// templates.
const std::initializer_list<const char*> kObjectKeys = {
    "name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"};
const std::initializer_list<const char*> kInstanceKeys = {
    "template", "name",  "tag",        "layer",    "active",   "position",
    "rotation", "scale", "components", "children", "overrides"};
// Used for override entries without a "type". Components and children are not in the list, so an
// override can change an object of the template but not add to it.
const std::initializer_list<const char*> kOverrideObjectKeys = {
    "path", "name", "tag", "layer", "active", "position", "rotation", "scale"};

}  // namespace

// --- the builder ---

class SceneBuilder::Impl : public LoadContext {
public:
    Impl(TemplateCache& templates, std::string label)
        : templates_(templates), label_(std::move(label)) {}

    // Held by reference, so the cache must outlive the builder.
    TemplateCache& templates_;
    std::string label_;
    // Owns the JSON that entries_ points into, so it must stay unchanged from parseText until the
    // last entry is built.
    json doc_;
    const json* entries_ = nullptr;  // the top-level object list, or the template root
    bool templateMode_ = false;
    // Index of the next top-level entry to build. It moves on only after an entry is built whole,
    // and progress reads it.
    size_t next_ = 0;
    bool resolved_ = false;

    std::vector<std::string> place_;
    struct Scope {
        SceneObject* root = nullptr;  // a template's root; null: the file's top-level objects
    };
    // Starts with the file's scope, so that back() is valid in defer even outside a template.
    std::vector<Scope> scopes_{Scope{}};
    // A reference waiting for its target. Scope and place are copied when it is recorded, because
    // both stacks have moved on by the time resolveAll runs.
    struct Deferred {
        Scope scope;
        std::string path;
        std::function<std::string(SceneObject&)> set;
        std::string place;
    };
    std::vector<Deferred> deferred_;
    // Owns every object built so far, in one flat list with parents before children, the order
    // Scene::adopt asks for. Raw pointers to the objects stay good when the list grows, since only
    // the unique_ptrs move.
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> fileRoots_;

    // --- LoadContext ---
    std::string placeString() const {
        // An index segment joins without a dot: "objects", "[2]", "components", "[0]" becomes
        // "objects[2].components[0]".
        std::string s;
        for (auto& seg : place_) {
            if (!s.empty() && seg[0] != '[')
                s += '.';
            s += seg;
        }
        return s;
    }
    // The place is turned into text at the throw, before unwinding takes segments off place_.
    [[noreturn]] void fail(const std::string& problem) const override {
        throw LoadFailure{placeString(), problem};
    }
    void enter(const std::string& segment) override { place_.push_back(placeKey(segment)); }
    void leave() override { place_.pop_back(); }
    void defer(std::string path, std::function<std::string(SceneObject&)> set) override {
        deferred_.push_back({scopes_.back(), std::move(path), std::move(set), placeString()});
    }
    // Never returns null. An error without a file concerns the name itself and is passed on as it
    // is; an error inside the template's file is wrapped with the template's name, so nested
    // templates show the whole chain.
    TemplateRef templateNamed(const std::string& name) override {
        LoadError err;
        TemplateRef t = templates_.get(name, err);
        if (!t)
            fail(err.file.empty() ? err.problem
                                  : "template " + sw::quoted(name) + ": " + err.message());
        return t;
    }

    // --- reading ---
    void checkKeys(const json& e, std::initializer_list<const char*> allowed) {
        // The bad key is entered before failing, so that the place ends in the key itself.
        for (auto& item : e.items()) {
            const std::string& key = item.key();
            if (isComment(key))
                continue;
            if (std::none_of(allowed.begin(), allowed.end(),
                             [&](const char* k) { return key == k; })) {
                LoadPlace p(*this, key);
                fail("unknown key " + sw::quoted(key));
            }
        }
    }

    // Touches only the properties the entry holds. That is why it also serves template instances
    // and overrides: what they leave out keeps the value the template gave it.
    void applyObjectProps(const json& e, SceneObject& o) {
        if (auto it = e.find("name"); it != e.end()) {
            LoadPlace p(*this, "name");
            std::string name;
            readValue(*it, *this, name);
            // '/' separates names in paths, so resolvePath would split such a name and not find
            // the object.
            if (name.empty() || name.find('/') != std::string::npos)
                fail("an object name must be non-empty and hold no '/'");
            o.setName(name);
        }
        if (auto it = e.find("tag"); it != e.end()) {
            LoadPlace p(*this, "tag");
            std::string tag;
            readValue(*it, *this, tag);
            o.setTag(tag);
        }
        if (auto it = e.find("layer"); it != e.end()) {
            LoadPlace p(*this, "layer");
            int layer = 0;
            readValue(*it, *this, layer);
            if (layer < 0 || layer > 31)
                fail("a layer must be 0 … 31, got " + std::to_string(layer));
            o.setLayer(layer);
        }
        if (auto it = e.find("active"); it != e.end()) {
            LoadPlace p(*this, "active");
            bool active = true;
            readValue(*it, *this, active);
            o.setActive(active);
        }
        if (auto it = e.find("position"); it != e.end()) {
            LoadPlace p(*this, "position");
            Vec3 v(0.0f);
            readValue(*it, *this, v);
            o.transform().setLocalPosition(v);
        }
        if (auto it = e.find("rotation"); it != e.end()) {
            LoadPlace p(*this, "rotation");
            Quat q = kIdentity;
            readValue(*it, *this, q);
            o.transform().setLocalRotation(q);
        }
        if (auto it = e.find("scale"); it != e.end()) {
            LoadPlace p(*this, "scale");
            Vec3 v(1.0f);
            readValue(*it, *this, v);
            o.transform().setLocalScale(v);
        }
    }

    // In an override entry "path" names the object; in a component entry it is a field like any
    // other.
    void readFields(const json& c, Component& comp, const TypeInfo& type, bool inOverride) {
        // nlohmann::json keeps object keys sorted by default, so fields are read in key order and
        // not in the order of the file. A field's reader must not count on another field having
        // been written before it.
        for (auto& [key, value] : c.items()) {
            if (key == "type" || key == "enabled" || (inOverride && key == "path") ||
                isComment(key))
                continue;
            LoadPlace p(*this, key);
            const FieldInfo* f = type.field(key);
            if (!f)
                fail(type.name + " has no field " + sw::quoted(key));
            // The reader gets this builder as its context, so it can fail at the current place or
            // defer a reference.
            f->read(comp, value, *this);
        }
    }

    // The component is attached to its object first and filled afterwards, so its field readers
    // run on a component that already has an owner.
    void buildComponent(const json& c, SceneObject& o) {
        if (!c.is_object())
            fail("expected a component entry, got " + jsonTypeName(c));
        auto t = c.find("type");
        if (t == c.end() || !t->is_string())
            fail("a component needs a \"type\" string");
        const TypeInfo* type = TypeRegistry::find(t->get<std::string>());
        if (!type) {
            LoadPlace p(*this, "type");
            fail("unknown component type " + sw::quoted(t->get<std::string>()));
        }
        Component& comp = o.addComponent(type->create());
        if (auto it = c.find("enabled"); it != c.end()) {
            LoadPlace p(*this, "enabled");
            bool enabled = true;
            readValue(*it, *this, enabled);
            comp.setEnabled(enabled);
        }
        readFields(c, comp, *type, false);
    }

    // A missing key means an empty list, but a key that is present with null or any other non-list
    // value is refused. Each item is built with its index as the place, as in "children[1]".
    void buildList(const json& e, const char* key, auto&& each) {
        auto it = e.find(key);
        if (it == e.end())
            return;
        LoadPlace p(*this, key);
        if (!it->is_array())
            fail("expected a list, got " + jsonTypeName(*it));
        for (size_t i = 0; i < it->size(); ++i) {
            LoadPlace q(*this, "[" + std::to_string(i) + "]");
            each((*it)[i]);
        }
    }

    // The object is stored before it is linked, so objects_ owns it even if a later step throws.
    // An object without a parent becomes a starting point for path lookups in resolvePath.
    SceneObject& newObject(SceneObject* parent) {
        objects_.push_back(std::make_unique<SceneObject>());
        SceneObject& o = *objects_.back();
        if (parent)
            o.setParent(parent, false);
        else
            fileRoots_.push_back(&o);
        return o;
    }

    // A plain object entry; `ownScope` makes it the root its references resolve from.
    SceneObject& buildNode(const json& e, SceneObject* parent, bool ownScope) {
        // Keys are checked before the object is created. The object then exists before its
        // children are built, which keeps parents ahead of children in objects_.
        checkKeys(e, kObjectKeys);
        SceneObject& o = newObject(parent);
        // Pushed before components and children are read, so that references deferred anywhere in
        // a template's copy resolve from that copy's root and two copies do not reach into each
        // other.
        if (ownScope)
            scopes_.push_back(Scope{&o});
        applyObjectProps(e, o);
        buildList(e, "components", [&](const json& c) { buildComponent(c, o); });
        buildList(e, "children", [&](const json& c) { buildObject(c, &o); });
        if (ownScope)
            scopes_.pop_back();
        return o;
    }

    // Builds a plain entry directly. An entry with "template" becomes a copy of the template's
    // root, with the entry's own properties, components, children and overrides applied on top.
    SceneObject& buildObject(const json& e, SceneObject* parent) {
        if (!e.is_object())
            fail("expected an object entry, got " + jsonTypeName(e));
        auto t = e.find("template");
        if (t == e.end()) {
            // Lives until the whole subtree is built, so the count is the depth of the current
            // branch and not the number of objects.
            Nesting level(*this);
            return buildNode(e, parent, false);
        }

        checkKeys(e, kInstanceKeys);
        std::string name;
        {
            LoadPlace p(*this, "template");
            readValue(*t, *this, name);
        }
        TemplateRef tpl;
        {
            LoadPlace p(*this, "template");
            tpl = templateNamed(name);
        }
        // Counted once the template is read: its root, checked on the way, is this object.
        Nesting level(*this);
        // The template's own content was checked when it was first read; build it in its own
        // scope, then apply what this entry overrides, in the file's scope. Only the depth it is
        // copied at can still refuse it here.
        std::vector<std::string> filePlace = std::exchange(place_, {"template " + name});
        // While the copy is built, place_ starts at the template: a failure there reads like
        // "template Lamp.children[0]", not like a place in the file.
        SceneObject* copy = nullptr;
        try {
            copy = &buildNode(*tpl->root, parent, true);
        } catch (const LoadFailure&) {
            place_ = std::move(filePlace);  // the places being left on the way out are the file's
            throw;
        }
        place_ = std::move(filePlace);
        SceneObject& o = *copy;

        // By now the template's scope is popped, so references made from here on resolve in the
        // surrounding scope. Components and children are added to those of the template and do not
        // replace them; overrides come last, so their paths are looked up in the finished tree.
        applyObjectProps(e, o);
        buildList(e, "components", [&](const json& c) { buildComponent(c, o); });
        buildList(e, "children", [&](const json& c) { buildObject(c, &o); });
        buildList(e, "overrides", [&](const json& ov) { applyOverride(ov, o); });
        return o;
    }

    // Without "type" the entry changes the target object's own properties; with "type" it changes
    // fields of a component the target already has. It never creates either.
    void applyOverride(const json& ov, SceneObject& root) {
        if (!ov.is_object())
            fail("expected an override entry, got " + jsonTypeName(ov));
        std::string path = ".";
        if (auto it = ov.find("path"); it != ov.end()) {
            LoadPlace p(*this, "path");
            readValue(*it, *this, path);
        }
        SceneObject* target = root.findChild(path);
        if (!target)
            fail("the template has no object at path " + sw::quoted(path));
        auto type = ov.find("type");
        if (type == ov.end()) {
            checkKeys(ov, kOverrideObjectKeys);
            applyObjectProps(ov, *target);
            return;
        }
        if (!type->is_string())
            fail("\"type\" must be a component type name");
        Component* comp = componentNamed(*target, type->get<std::string>());
        if (!comp)
            fail("object " + sw::quoted(path) + " of the template has no " +
                 sw::quoted(type->get<std::string>()));
        // Since "path" already names the object here, a component field that is itself called
        // "path" cannot be set by an override.
        readFields(ov, *comp, *comp->type(), true);
    }

    // In a template the path starts below the root. In the file's scope its first segment names a
    // top-level object: "Ship/Gun" splits at 4 into "Ship" and findChild("Gun"). The first
    // top-level object with that name decides; later ones of the same name are not tried.
    SceneObject* resolvePath(const Scope& scope, const std::string& path) {
        if (scope.root)
            return scope.root->findChild(path);
        size_t slash = path.find('/');
        std::string first = path.substr(0, slash);
        for (auto* r : fileRoots_)
            if (r->name() == first)
                return slash == std::string::npos ? r : r->findChild(path.substr(slash + 1));
        return nullptr;
    }

    // Must run after the last object is built. Each setter returns an empty string on success or
    // the problem as text. The failures are thrown with the stored place, since fail would report
    // the place of this moment.
    void resolveAll() {
        for (auto& d : deferred_) {
            SceneObject* target = resolvePath(d.scope, d.path);
            if (!target)
                throw LoadFailure{d.place, "no object at path " + sw::quoted(d.path)};
            std::string problem = d.set(*target);
            if (!problem.empty())
                throw LoadFailure{d.place, problem};
        }
        deferred_.clear();
    }
};

// --- SceneBuilder ---

SceneBuilder::SceneBuilder(TemplateCache& templates, std::string fileLabel)
    : impl_(std::make_unique<Impl>(templates, std::move(fileLabel))) {}

// Defined here because unique_ptr needs the complete Impl to destroy it.
SceneBuilder::~SceneBuilder() = default;

// Binary mode keeps the bytes as they are in the file, without newline translation.
bool SceneBuilder::parseFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        failed_ = true;
        error_ = {impl_->label_, "", "cannot be read"};
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return parseText(ss.str());
}

bool SceneBuilder::parseText(const std::string& text) {
    JsonProblem bad;
    if (!parseJson(text, impl_->doc_, bad)) {
        failed_ = true;
        error_ = {impl_->label_, bad.place, bad.problem};
        return false;
    }
    json& doc = impl_->doc_;
    if (!doc.is_object()) {
        failed_ = true;
        error_ = {impl_->label_, "", "expected a JSON object at the top"};
        return false;
    }
    // Unknown keys are looked for before "objects", so a misspelt "objects" is reported under its
    // own name and not as a missing list.
    for (auto& [key, value] : doc.items()) {
        if (key != "objects" && !isComment(key)) {
            failed_ = true;
            error_ = {impl_->label_, placeKey(key), "unknown key " + sw::quoted(key)};
            return false;
        }
    }
    auto it = doc.find("objects");
    if (it == doc.end() || !it->is_array()) {
        failed_ = true;
        error_ = {impl_->label_, "objects", "a scene needs an \"objects\" list"};
        return false;
    }
    // Set last, so entries_ is non-null only when the document passed every check above.
    impl_->entries_ = &*it;
    return true;
}

// Builds whole top-level entries until the budget is reached. True means all entries are built;
// false means either more work or a failure, which failed_ tells apart.
bool SceneBuilder::buildSome(size_t objectBudget) {
    if (failed_ || !impl_->entries_)
        return false;
    Impl& m = *impl_;
    size_t before = m.objects_.size();
    bool ok = refuseOnFailure(m.label_, error_, [&] {
        // The budget counts created objects, children included, but is checked only between
        // entries. With a budget of 10 and entries of 6 objects each, a call builds two entries,
        // 12 objects, and stops.
        while (m.next_ < m.entries_->size() && m.objects_.size() - before < objectBudget) {
            LoadPlace p(m, "objects");
            LoadPlace q(m, "[" + std::to_string(m.next_) + "]");
            m.buildObject((*m.entries_)[m.next_], nullptr);
            ++m.next_;
        }
    });
    if (!ok) {
        failed_ = true;
        // A failure drops everything, also entries finished in earlier calls, so a half-built
        // scene is never handed out.
        m.objects_.clear();
        return false;
    }
    return m.next_ >= m.entries_->size();
}

// Call it once buildSome has returned true: a reference to an object not built yet would be
// refused as missing.
bool SceneBuilder::resolve() {
    if (failed_)
        return false;
    if (!refuseOnFailure(impl_->label_, error_, [&] { impl_->resolveAll(); })) {
        failed_ = true;
        impl_->objects_.clear();
        return false;
    }
    impl_->resolved_ = true;
    return true;
}

// 0 before parsing, 0.1 once parsed, 0.95 with all entries built and 1 after resolve. With 2 of 4
// entries built it is 0.1 + 0.85 * 0.5 = 0.525. An empty list counts as fully built, which also
// avoids dividing by zero.
float SceneBuilder::progress() const {
    const Impl& m = *impl_;
    if (!m.entries_)
        return 0.0f;
    if (m.resolved_)
        return 1.0f;
    size_t total = m.entries_->size();
    float built = total == 0 ? 1.0f : static_cast<float>(m.next_) / static_cast<float>(total);
    return 0.1f + 0.85f * built;
}

// Gives up ownership and leaves the builder empty, so it works once, after resolve.
std::vector<std::unique_ptr<SceneObject>> SceneBuilder::take() {
    return std::move(impl_->objects_);
}

// Call it after a parse: the loop ends when buildSome returns true or when failed_ is set. With
// SIZE_MAX as the budget one pass builds every entry.
bool SceneBuilder::buildAll() {
    while (!failed_ && !buildSome(SIZE_MAX)) {
    }
    return !failed_ && resolve();
}

// --- templates ---

bool buildTemplate(TemplateCache& templates, const Template& source,
                   std::vector<std::unique_ptr<SceneObject>>& out, LoadError& error) {
    // A separate builder with its own places, scopes and deferred references, labelled with the
    // template's file. Only nestingNow is shared, so depth adds up when templates are read inside
    // one another.
    SceneBuilder::Impl m(templates, source.file);
    bool ok = refuseOnFailure(m.label_, error, [&] {
        LoadPlace p(m, "object");
        Nesting level(m);
        m.buildNode(*source.root, nullptr, true);
        m.resolveAll();
    });
    if (!ok)
        return false;
    // Reached only on success, so `out` is unchanged after a failure. The objects go behind what
    // it already holds, the template's root first.
    for (auto& o : m.objects_)
        out.push_back(std::move(o));
    return true;
}

// Returns the cached template or reads, checks and caches it. Failures are not cached, so a
// refused name is read again the next time it is asked for.
TemplateRef TemplateCache::get(const std::string& name, LoadError& error) {
    if (auto it = cache_.find(name); it != cache_.end())
        return it->second;
    auto file = assets_.templateFile(name);
    if (!file) {
        error = {"", "", "no template named " + sw::quoted(name)};
        return nullptr;
    }
    // reading_ holds the names whose trial builds are under way. If A holds B and B holds A, it is
    // {A, B} when A is asked for again, and that request is refused instead of recursing without
    // end.
    if (std::find(reading_.begin(), reading_.end(), name) != reading_.end()) {
        error = {file->string(), "", "template " + sw::quoted(name) + " contains itself"};
        return nullptr;
    }
    std::string label = file->string();
    if (reading_.size() >= kMaxTemplateNesting) {
        error = {label, "",
                 "templates nest deeper than " + std::to_string(kMaxTemplateNesting) + " levels"};
        return nullptr;
    }
    std::ifstream in(*file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    json doc;
    JsonProblem bad;
    if (!parseJson(text, doc, bad)) {
        error = {label, bad.place, bad.problem};
        return nullptr;
    }
    // contains must come before the index: operator[] on a non-const document would add a null
    // "object" entry.
    if (!doc.is_object() || !doc.contains("object") || !doc["object"].is_object()) {
        error = {label, "", "a template needs one \"object\" entry"};
        return nullptr;
    }
    for (auto& [key, value] : doc.items())
        if (key != "object" && !isComment(key)) {
            error = {label, placeKey(key), "unknown key " + sw::quoted(key)};
            return nullptr;
        }
    auto t = std::make_shared<Template>();
    t->name = name;
    t->file = label;
    // Moved out of the document and shared as const, so all copies are built from the same
    // unchanging JSON.
    t->root = std::make_shared<const json>(std::move(doc["object"]));

    // Built once now, so that a template is refused when it is first named, never later when
    // the game copies it.
    reading_.push_back(name);
    // These objects serve only the check and are destroyed on return; real copies are built later
    // from the JSON.
    std::vector<std::unique_ptr<SceneObject>> trial;
    bool ok = buildTemplate(*this, *t, trial, error);
    // Popped before the result is looked at, so a refused template does not stay listed as being
    // read.
    reading_.pop_back();
    if (!ok)
        return nullptr;
    cache_[name] = t;
    return t;
}

}  // namespace sw
