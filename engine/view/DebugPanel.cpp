/*
 * Runs a Dear ImGui context on the window's SDL events and OpenGL context, and builds the options
 * window anew each frame from the registry. Handle feeds events to ImGui and tells the caller
 * whether the game should go without them; Draw reads the options, shows a widget for each one and
 * writes changes straight back. The two share the open flag, which the toggle key and the window's
 * close button both change. Text being typed is the one piece of option state kept between frames,
 * in edits.
 */
#include "engine/view/DebugPanel.h"

#include <array>
#include <cstring>

#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include "engine/debug/DebugOption.h"
#include "engine/debug/DebugOptionsRegistry.h"

namespace engine {

DebugPanel::DebugPanel(SDL_Window* window, void* glContext) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr; // no imgui.ini next to the game
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(window, glContext);
    ImGui_ImplOpenGL3_Init("#version 330 core");
}

// The reverse of the constructor: both backends keep their data in the ImGui context, so the
// context goes last. The OpenGL context must still be alive here, because the renderer backend
// deletes its GL objects.
DebugPanel::~DebugPanel() {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool DebugPanel::Handle(const SDL_Event& event) {
    // Key repeats are left out, or holding the key would flicker the panel open and shut.
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == toggleKey && !event.key.repeat) {
        open = !open;
        return true;
    }
    // The release is taken as well, so the game does not get a key up without its key down.
    if (event.type == SDL_KEYUP && event.key.keysym.sym == toggleKey) return true;
    // ImGui gets the event even while the panel is closed, so its record of pointer, buttons and
    // modifiers is current when the panel opens.
    ImGui_ImplSDL2_ProcessEvent(&event);
    if (!open) return false;
    const ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
        // ImGui wants the mouse while the pointer is over its window or dragging one of its
        // widgets; elsewhere the click goes on to the game.
        return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
        return io.WantCaptureKeyboard;
    default:
        return false;
    }
}

// The ImGui frame is begun and rendered even when closed, which uses up the queued input; it then
// simply has no window in it.
void DebugPanel::Draw() {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    if (open) {
        // With no ini file to restore a size from, this one applies the first time the window
        // appears in a run; later resizing by the user is kept.
        ImGui::SetNextWindowSize(ImVec2(360, 480), ImGuiCond_FirstUseEver);
        if (ImGui::Begin("Debug options", &open)) {
            // Regrouped each frame, so options that come or go show up at once. The map sorts
            // categories by name, with the empty one first.
            std::map<std::string, std::vector<DebugOption*>> byCategory;
            for (DebugOption* option : DebugOptionsRegistry::List())
                byCategory[option->Category()].push_back(option);
            for (auto& [category, options] : byCategory) {
                if (!ImGui::CollapsingHeader(category.empty() ? "General" : category.c_str(),
                                             ImGuiTreeNodeFlags_DefaultOpen))
                    continue;
                for (DebugOption* option : options) {
                    // ImGui tells widgets apart by label and ID stack; the full name keeps options
                    // with the same short name from sharing state.
                    ImGui::PushID(option->FullName().c_str());
                    const char* label = option->Name().c_str();
                    if (option->IsButton()) {
                        if (ImGui::Button(label)) option->Invoke();
                    } else if (option->IsReadOnly()) {
                        ImGui::Text("%s: %s", label, option->GetText().c_str());
                    } else {
                        // The std::get calls below rely on the value holding the type that Kind
                        // names; a mismatch would throw std::bad_variant_access.
                        const DebugValue value = option->Get();
                        switch (option->Kind()) {
                        case DebugOptionKind::Bool: {
                            bool v = std::get<bool>(value);
                            if (ImGui::Checkbox(label, &v)) option->Set(v);
                            break;
                        }
                        case DebugOptionKind::Int: {
                            int v = std::get<int>(value);
                            if (ImGui::InputInt(label, &v)) option->Set(v);
                            break;
                        }
                        case DebugOptionKind::Float: {
                            float v = std::get<float>(value);
                            if (ImGui::InputFloat(label, &v)) option->Set(v);
                            break;
                        }
                        case DebugOptionKind::Double: {
                            double v = std::get<double>(value);
                            if (ImGui::InputDouble(label, &v)) option->Set(v);
                            break;
                        }
                        case DebugOptionKind::Choice: {
                            const auto& choices = option->Choices();
                            const std::string current = option->GetText();
                            if (ImGui::BeginCombo(label, current.c_str())) {
                                for (const std::string& choice : choices)
                                    if (ImGui::Selectable(choice.c_str(), choice == current))
                                        option->SetText(choice);
                                ImGui::EndCombo();
                            }
                            break;
                        }
                        case DebugOptionKind::String:
                        default: {
                            // ImGui edits a fixed buffer, so at most 255 bytes are shown and
                            // edited. The copy stops one byte short and the zero fill supplies the
                            // terminator.
                            std::array<char, 256> buffer{};
                            auto it = edits.find(option->FullName());
                            const std::string shown = it != edits.end() ? it->second : option->GetText();
                            std::strncpy(buffer.data(), shown.c_str(), buffer.size() - 1);
                            if (ImGui::InputText(label, buffer.data(), buffer.size(),
                                                 ImGuiInputTextFlags_EnterReturnsTrue)) {
                                option->SetText(buffer.data());
                                // Once entered, the draft is dropped and the next frame shows what
                                // the option itself reports.
                                edits.erase(option->FullName());
                            } else if (ImGui::IsItemActive()) {
                                // Still typing: the draft is kept without touching the option,
                                // since a half-typed text is not meant for it yet.
                                edits[option->FullName()] = buffer.data();
                            } else {
                                // Leaving the field without Enter discards the draft, so the field
                                // goes back to the option's text.
                                edits.erase(option->FullName());
                            }
                            break;
                        }
                        }
                    }
                    ImGui::PopID();
                }
            }
        }
        // ImGui requires End after every Begin, even one that returned false for a collapsed
        // window.
        ImGui::End();
    }
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

} // namespace engine
