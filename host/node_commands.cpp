/*
 * Turns one command line into one action of the node, and window messages into marks or remote
 * input. Execute lets Words split the line and tries the commands in turn; the first match acts
 * and returns, and an unknown command throws. SetControl, Annotate and Marks first check activity_
 * or annotator_, which follow the library's notifications rather than the commands themselves.
 */
#include <sstream>

#include "host/console.h"
#include "host/node.h"

namespace host {
namespace {

// The words of a command line. Whatever is missing or left over throws.
class Words {
public:
    explicit Words(const std::string& line) : stream_(line) { stream_ >> command_; }

    const std::string& command() const { return command_; }

    // True for that command when nothing follows it but these values.
    template <class... Values>
    bool Are(std::string_view command, Values&... values) {
        // Another command leaves the stream untouched, so Execute can try the next name on the
        // same words.
        if (command_ != command) return false;
        (Read(values), ...);
        // `grant` fails in the read and `grant 5 x` leaves `x` over, so both throw. `grant 5`
        // passes, since only the attempt to read an extra word fails.
        if (std::string extra; stream_.fail() || stream_ >> extra) {
            throw std::runtime_error("`" + command_ + "` takes other arguments (see --help)");
        }
        return true;
    }

private:
    void Read(std::uint32_t& number) { stream_ >> number; }
    void Read(SsAnnoPoint& point) { stream_ >> point.x >> point.y; }
    // Keeps inner blanks, so `save my picture.bmp` gives `my picture.bmp`, and has to be the last
    // value. With nothing left, getline fails and Are throws.
    void Read(std::string& rest_of_line) { std::getline(stream_ >> std::ws, rest_of_line); }

    std::istringstream stream_;
    std::string command_;
};

}  // namespace

void Node::Execute(const std::string& line) {
    Words words(line);
    std::uint32_t id = 0;
    SsAnnoPoint from, to;
    std::string text;

    if (words.command().empty()) return;
    if (words.Are("quit")) return PostQuitMessage(0);
    if (words.Are("start")) return Start();
    if (words.Are("stop")) return Stop();
    if (words.Are("stats")) return PrintStatistics();
    if (words.Are("save", text)) {
        Check(component_->SH_SaveAsPicture(text.c_str()), "save a picture as " + text);
        return Print("saved ", text);
    }

    if (words.Are("request"))
        return Check(component_->SH_ReqPrivilege(SS_PRIVILEGE_CONTROL), "ask for control");
    if (words.Are("release"))
        return SetControl(conference_.get_node_id(), SS_CONTROL_RELEASE, "release control");
    if (words.Are("grant", id)) return SetControl(id, SS_CONTROL_GRANT, "grant control");
    // The same action as `release`; only the node differs, this one there and the given one here.
    if (words.Are("revoke", id)) return SetControl(id, SS_CONTROL_RELEASE, "revoke control");

    if (words.Are("annotate", text)) return Annotate(text);
    if (words.Are("end")) return Check(component_->SH_EndAnno(), "end an annotation");
    if (words.Are("line", from, to)) return Marks().Line(from, to);
    if (words.Are("text", from, text)) return Marks().Text(from, text);
    if (words.Are("laser", from)) return Marks().Laser(from);
    if (words.Are("erase", id)) return Marks().Erase(id);

    throw std::runtime_error("there is no command `" + words.command() + "` (see --help)");
}

void Node::SetControl(std::uint32_t node, SsControlAction action, const std::string& what) {
    if (activity_ == Activity::kIdle) throw std::runtime_error("nothing is being shared");
    if (!conference_.get_user_record(node))
        throw std::runtime_error("there is no node " + std::to_string(node));
    Check(component_->SetUserPrivilege(node, SS_PRIVILEGE_CONTROL, action), what);
}

void Node::Annotate(const std::string& background) {
    const bool live = background == "live";
    if (!live && background != "still") throw std::runtime_error("`annotate` takes `still` or `live`");
    if (activity_ != Activity::kSharing)
        throw std::runtime_error("only a node that shares can open an annotation");

    component_.Set(SS_PROP_ANNO_DYNAMIC_BG, std::uint32_t{live});
    Check(component_->SH_BeginAnno(), "open an annotation");
    if (live) return;  // the library shows the marks on the screen itself
    const SsWindow window = ShowView(component_.Get<SsSize>(SS_PROP_VIEW_SIZE));
    Check(component_->SH_Attach(SS_ATTACH_ANNOTATION, window), "show the still picture");
}

Annotator& Node::Marks() {
    // SetAnnotating creates the annotator once the library reports the annotation, so a `line`
    // right after `annotate` can still end here.
    if (!annotator_) throw std::runtime_error("no annotation is open");
    return *annotator_;
}

void Node::PrintStatistics() const {
    const auto now = component_.Get<SsQosCodecInfo>(SS_PROP_CODEC_STATISTICS);
    Print("stats ", now.dwWidth, 'x', now.dwHeight, ", ", now.dwFrameRate, " pictures/s, ", now.ullCodeRate,
          " kbit/s, round trip ", now.dwLoopDelay, " ms");
}

// The library drops the input unless this node is in control.
void Node::OnInput(UINT message, WPARAM wparam, LPARAM lparam) {
    if (message >= WM_MOUSEMOVE) {
        const auto paint = component_.Get<SsPaintInfo>(SS_PROP_PAINT);
        // Also keeps the divisions below from a zero scale.
        if (paint.fScale <= 0) return;  // nothing is drawn yet
        const int x = GET_X_LPARAM(lparam) - paint.sOffsetX;
        const int y = GET_Y_LPARAM(lparam) - paint.sOffsetY;
        // With offset 20 and scale 0.5, window x 120 lies 100 from the picture's corner, which is
        // picture pixel 200. The annotator gets the 200 and the message ends here; without one,
        // the library gets the unscaled 100.
        if (annotator_) return annotator_->OnMouse(message, {int(x / paint.fScale), int(y / paint.fScale)});
        lparam = MAKELPARAM(x, y);
    }
    // Key messages have numbers below WM_MOUSEMOVE and arrive here unchanged, even while an
    // annotator takes the mouse.
    if (activity_ == Activity::kViewing) component_->SH_InputWindowMsg(message, wparam, lparam, 0, 0);
}

}  // namespace host
