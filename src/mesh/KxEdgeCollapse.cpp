#include "mesh/KxEdgeCollapse.h"

#include <algorithm>

namespace KxMesh {

namespace {

using Vec3d = OpenMesh::Vec3d;
using Face = std::array<int, 3>;

/// The plane quadric of Garland and Heckbert: the summed, area-weighted squared
/// distances of a point to the planes of the faces it has gathered.
struct KxQuadric {
    double m[10] = {}; // aa ab ac ad bb bc bd cc cd dd of the planes (a, b, c, d)

    void Add_Plane(const Vec3d& n, double d, double w)
    {
        const double p[4] = {n[0], n[1], n[2], d};
        int k = 0;
        for (int i = 0; i < 4; ++i)
            for (int j = i; j < 4; ++j) m[k++] += w * p[i] * p[j];
    }
    void Add(const KxQuadric& o)
    {
        for (int k = 0; k < 10; ++k) m[k] += o.m[k];
    }
    double Error(const Vec3d& p) const
    {
        const double x = p[0], y = p[1], z = p[2];
        return m[0] * x * x + 2 * m[1] * x * y + 2 * m[2] * x * z + 2 * m[3] * x + m[4] * y * y +
               2 * m[5] * y * z + 2 * m[6] * y + m[7] * z * z + 2 * m[8] * z + m[9];
    }
};

/// An edge waiting in the queue, valid while both ends are unchanged since it was queued.
struct KxCandidate {
    int A, B;
    unsigned Stamp_A, Stamp_B;
};

/// Edges shorter than a limit, by squared length in fine buckets: shortest first up to a
/// bucket's width, at a constant cost per edge (a heap's logarithm was the most of it).
class KxCEdgeQueue {
public:
    explicit KxCEdgeQueue(double limit) : m_Limit2(limit * limit), m_Buckets(kBuckets) {}

    void Push(double length2, const KxCandidate& c)
    {
        if (!(length2 < m_Limit2)) return;
        const std::size_t b = static_cast<std::size_t>(length2 / m_Limit2 * kBuckets);
        m_Buckets[b].push_back(c);
        m_Lowest = std::min(m_Lowest, b);
    }
    /// The next shortest edge; false when none is left below the limit.
    bool Pop(KxCandidate& c)
    {
        while (m_Lowest < kBuckets && m_Buckets[m_Lowest].empty()) ++m_Lowest;
        if (m_Lowest == kBuckets) return false;
        c = m_Buckets[m_Lowest].back();
        m_Buckets[m_Lowest].pop_back();
        return true;
    }

private:
    static constexpr std::size_t kBuckets = 4096;
    double m_Limit2;
    std::vector<std::vector<KxCandidate>> m_Buckets;
    std::size_t m_Lowest = kBuckets;
};

// Faces a vertex may gather by collapses (six is usual).
constexpr std::size_t kMost_Faces = 16;

/// The faces around each vertex in one array, each vertex with room for what it may
/// gather: no allocation per vertex, and a fan lies in one piece of memory.
class KxCFans {
public:
    /// Room for count[v] faces, at least `least`, around vertex v.
    KxCFans(const std::vector<int>& count, std::size_t least) : m_Start(count.size() + 1, 0), m_Size(count.size(), 0)
    {
        for (std::size_t v = 0; v < count.size(); ++v)
            m_Start[v + 1] = m_Start[v] + std::max(static_cast<std::size_t>(count[v]), least);
        m_Faces.resize(m_Start.back());
    }
    const int* begin(int v) const { return &m_Faces[m_Start[v]]; }
    const int* end(int v) const { return begin(v) + m_Size[v]; }
    std::size_t Size(int v) const { return m_Size[v]; }
    std::size_t Room(int v) const { return m_Start[v + 1] - m_Start[v]; }
    void Add(int v, int t) { m_Faces[m_Start[v] + m_Size[v]++] = t; }
    void Remove(int v, int t)
    {
        int* first = &m_Faces[m_Start[v]];
        int* last = first + m_Size[v];
        m_Size[v] = static_cast<std::size_t>(std::remove(first, last, t) - first);
    }
    void Clear(int v) { m_Size[v] = 0; }

private:
    std::vector<std::size_t> m_Start, m_Size;
    std::vector<int> m_Faces;
};

/// The faces around one vertex, for range-for.
struct KxFan {
    const KxCFans& fans;
    int v;
    const int* begin() const { return fans.begin(v); }
    const int* end() const { return fans.end(v); }
};

std::vector<int> Face_Counts(std::size_t vertices, const std::vector<Face>& faces)
{
    std::vector<int> count(vertices, 0);
    for (const Face& f : faces)
        for (int v : f) ++count[v];
    return count;
}

bool Has(const Face& f, int v) { return f[0] == v || f[1] == v || f[2] == v; }

int Next_In(const Face& f, int v) { return f[0] == v ? f[1] : f[1] == v ? f[2] : f[0]; }
int Third_Of(const Face& f, int a, int b)
{
    for (int x : f)
        if (x != a && x != b) return x;
    return -1;
}

class KxCCollapser {
public:
    KxCCollapser(const std::vector<Vec3d>& points, const std::vector<Face>& faces, double max_length);
    void Run(std::size_t keep);
    KxCCollapseResult Result() const;

private:
    void Push(int a, int b);
    bool Has_Directed(int a, int b) const;
    void Add_Border_Plane(const Face& f, int a, int b);
    bool Legal(int u, int v, std::vector<int>& on_edge);
    bool Link_Holds(int u, int v, const std::vector<int>& on_edge);
    bool Keeps_Orientation(int u, int v) const;
    void Collapse(int u, int v, const std::vector<int>& on_edge);
    template <class F>
    void For_Neighbours(int v, F f) const;

    const std::vector<Vec3d>& m_P;
    std::vector<Face> m_F;
    std::vector<char> m_Dead;
    KxCFans m_VF; // faces around each vertex
    std::vector<KxQuadric> m_Q;
    std::vector<char> m_Alive, m_Boundary;
    std::vector<unsigned> m_Stamp, m_Mark;
    unsigned m_Token = 0;
    KxCEdgeQueue m_Queue;
};

KxCCollapser::KxCCollapser(const std::vector<Vec3d>& points, const std::vector<Face>& faces, double max_length)
    : m_P(points), m_F(faces), m_Dead(faces.size(), 0), m_VF(Face_Counts(points.size(), faces), kMost_Faces),
      m_Q(points.size()),
      m_Alive(points.size(), 1), m_Boundary(points.size(), 0), m_Stamp(points.size(), 0), m_Mark(points.size(), 0),
      m_Queue(max_length)
{
    for (std::size_t t = 0; t < m_F.size(); ++t) {
        const Face& f = m_F[t];
        const Vec3d n = (m_P[f[1]] - m_P[f[0]]) % (m_P[f[2]] - m_P[f[0]]);
        const double area2 = n.norm();
        const Vec3d unit = area2 > 0.0 ? n / area2 : Vec3d(0, 0, 0);
        for (int v : f) {
            m_VF.Add(v, static_cast<int>(t));
            m_Q[v].Add_Plane(unit, -(unit | m_P[f[0]]), area2);
        }
    }
    // A directed edge without its reverse lies on a boundary. Its ends also gather the
    // plane through it upright on its face, so that the boundary keeps its corners.
    for (const Face& f : m_F)
        for (int k = 0; k < 3; ++k) {
            const int a = f[k], b = f[(k + 1) % 3];
            const bool border = !Has_Directed(b, a);
            if (border) Add_Border_Plane(f, a, b);
            if (a < b || border) Push(a, b);
        }
}

void KxCCollapser::Add_Border_Plane(const Face& f, int a, int b)
{
    m_Boundary[a] = m_Boundary[b] = 1;
    const Vec3d normal = (m_P[f[1]] - m_P[f[0]]) % (m_P[f[2]] - m_P[f[0]]);
    Vec3d across = (m_P[b] - m_P[a]) % normal;
    const double length = across.norm();
    if (length <= 0.0) return;
    across /= length;
    const double weight = (m_P[b] - m_P[a]).sqrnorm();
    for (int v : {a, b}) m_Q[v].Add_Plane(across, -(across | m_P[a]), weight);
}

bool KxCCollapser::Has_Directed(int a, int b) const
{
    for (int t : KxFan{m_VF, a})
        if (Next_In(m_F[t], a) == b) return true;
    return false;
}

void KxCCollapser::Push(int a, int b)
{
    m_Queue.Push((m_P[a] - m_P[b]).sqrnorm(), {a, b, m_Stamp[a], m_Stamp[b]});
}

template <class F>
void KxCCollapser::For_Neighbours(int v, F f) const
{
    for (int t : KxFan{m_VF, v})
        for (int w : m_F[t])
            if (w != v) f(w);
}

void KxCCollapser::Run(std::size_t keep)
{
    std::vector<int> on_edge;
    KxCandidate c{};
    std::size_t alive = m_P.size();
    while (alive > keep && m_Queue.Pop(c)) {
        if (!m_Alive[c.A] || !m_Alive[c.B] || m_Stamp[c.A] != c.Stamp_A || m_Stamp[c.B] != c.Stamp_B) continue;
        // Remove the endpoint whose loss the surface feels less.
        KxQuadric q = m_Q[c.A];
        q.Add(m_Q[c.B]);
        int u = c.A, v = c.B;
        if (q.Error(m_P[c.A]) < q.Error(m_P[c.B])) std::swap(u, v);
        if (Legal(u, v, on_edge)) Collapse(u, v, on_edge);
        else if (Legal(v, u, on_edge)) Collapse(v, u, on_edge);
        else continue;
        --alive;
    }
}

bool KxCCollapser::Legal(int u, int v, std::vector<int>& on_edge)
{
    on_edge.clear();
    for (int t : KxFan{m_VF, u})
        if (Has(m_F[t], v)) on_edge.push_back(t);
    if (on_edge.empty() || on_edge.size() > 2) return false;
    // Fans stay small: equal lengths in one queue bucket must not all end in one star.
    if (m_VF.Size(u) + m_VF.Size(v) - 2 * on_edge.size() > m_VF.Room(v)) return false;
    const bool border_edge = on_edge.size() == 1;
    // A boundary vertex may only slide along its boundary, and an inner edge between two
    // boundary vertices would pinch the surface.
    if (m_Boundary[u] && !border_edge) return false;
    return Link_Holds(u, v, on_edge) && Keeps_Orientation(u, v);
}

// The vertices next to both ends must be exactly the tips of the faces on the edge;
// any other common neighbour would be left with a folded, non-manifold fan.
bool KxCCollapser::Link_Holds(int u, int v, const std::vector<int>& on_edge)
{
    const unsigned mark = ++m_Token, seen = ++m_Token;
    For_Neighbours(u, [&](int w) { m_Mark[w] = mark; });
    std::size_t common = 0;
    bool tips_only = true;
    For_Neighbours(v, [&](int w) {
        if (w == u || m_Mark[w] != mark) return;
        m_Mark[w] = seen;
        ++common;
        bool tip = false;
        for (int t : on_edge) tip = tip || Third_Of(m_F[t], u, v) == w;
        tips_only = tips_only && tip;
    });
    // Ends with no faces but those on the edge and one more each close a tetrahedron (or
    // are a lone triangle): nothing would be left of it.
    return tips_only && common == on_edge.size() && m_VF.Size(u) + m_VF.Size(v) > 2 * on_edge.size() + 2;
}

bool KxCCollapser::Keeps_Orientation(int u, int v) const
{
    for (int t : KxFan{m_VF, u}) {
        const Face& f = m_F[t];
        if (Has(f, v)) continue;
        Face g = f;
        std::replace(g.begin(), g.end(), u, v);
        const Vec3d before = (m_P[f[1]] - m_P[f[0]]) % (m_P[f[2]] - m_P[f[0]]);
        const Vec3d after = (m_P[g[1]] - m_P[g[0]]) % (m_P[g[2]] - m_P[g[0]]);
        // Turned over or folded steeper than about 78 degrees (cos^2 = 0.04).
        const double dot = before | after;
        if (dot <= 0.0 || dot * dot <= 0.04 * before.sqrnorm() * after.sqrnorm()) return false;
    }
    return true;
}

void KxCCollapser::Collapse(int u, int v, const std::vector<int>& on_edge)
{
    for (int t : on_edge) {
        m_Dead[t] = 1;
        for (int w : m_F[t]) {
            if (w == u) continue;
            m_VF.Remove(w, t);
        }
    }
    for (int t : KxFan{m_VF, u}) {
        if (m_Dead[t]) continue;
        std::replace(m_F[t].begin(), m_F[t].end(), u, v);
        m_VF.Add(v, t);
    }
    m_VF.Clear(u);
    m_Alive[u] = 0;
    m_Q[v].Add(m_Q[u]);
    ++m_Stamp[v];
    const unsigned pushed = ++m_Token;
    For_Neighbours(v, [&](int w) {
        if (m_Mark[w] == pushed) return;
        m_Mark[w] = pushed;
        Push(v, w);
    });
}

KxCCollapseResult KxCCollapser::Result() const
{
    KxCCollapseResult r;
    std::vector<int> index(m_P.size(), -1);
    for (std::size_t v = 0; v < m_P.size(); ++v)
        if (m_Alive[v]) {
            index[v] = static_cast<int>(r.Survivors.size());
            r.Survivors.push_back(static_cast<int>(v));
        }
    for (std::size_t t = 0; t < m_F.size(); ++t)
        if (!m_Dead[t]) r.Faces.push_back({index[m_F[t][0]], index[m_F[t][1]], index[m_F[t][2]]});
    return r;
}

} // namespace

KxCCollapseResult Collapse_Short_Edges(const std::vector<OpenMesh::Vec3d>& points,
                                       const std::vector<std::array<int, 3>>& faces, double max_length,
                                       std::size_t keep)
{
    KxCCollapser collapser(points, faces, max_length);
    collapser.Run(keep);
    return collapser.Result();
}

} // namespace KxMesh
