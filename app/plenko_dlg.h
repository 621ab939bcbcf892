#ifndef PLENKO_DLG_H
#define PLENKO_DLG_H

#include "app/platform/chart_window.h"
#include "app/platform/dialog.h"
#include "app/platform/picture_window.h"
#include "app/platform/tool_bar.h"
#include "app/run_settings.h"
#include "app/side_panel.h"
#include "app/platform/worker_thread.h"
#include "command_line/opening.h"
#include "diagram/diagram.h"
#include "diagram/run_description.h"
#include "document/document.h"
#include "picture/svg_paper.h"
#include "render/frame.h"
#include "render/density_layer.h"
#include "render/frame_image.h"
#include "render/layer_arrays.h"
#include "render/outline_drawing.h"
#include "render/view.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The main window, a view and a controller of the document it owns. Its
// whole client area is one OpenGL surface showing the domain through
// `view`, which the drawing and the mouse share; besides the document it
// keeps only what is shown and the state of the user's interaction.
class CPlenkoDlg : public CDialog {
public:
  explicit CPlenkoDlg(CWnd* parent = nullptr);

  // TIMERS
  static constexpr unsigned int lloyd_timer = 1;
  static constexpr unsigned int lloyd_period_ms = 1;
  static constexpr unsigned int source_timer = 2;
  static constexpr unsigned int source_period_ms = 300;
  static constexpr unsigned int progress_timer = 3;
  static constexpr unsigned int progress_period_ms = 100;

  // LONG WORK
  // Work beside the window lets it go on answering; work smaller than
  // these runs at once, before the user could tell. A start of more
  // generators than this (a seeding, a load, Undo's) runs beside it, and so
  // does writing them.
  static constexpr std::size_t inline_generators = 50000;
  // A run whose generators times its steps (a hundred for a run to a
  // tolerance or a repetition) exceed this.
  static constexpr std::size_t inline_step_work = 50000;
  static constexpr std::size_t typical_run_steps = 100;
  bool steps_run_beside(std::size_t steps) const
  {
    return diagram.number_of_vertices() * steps > inline_step_work;
  }
  // A point file longer than this, at about 20 bytes a point.
  static constexpr std::uintmax_t inline_file_bytes = 20 * inline_generators;
  // Whether a paint keeps the frame it drew, which the window shows again
  // while work holds the diagram: whenever such work may come before the
  // next paint.
  bool frame_worth_keeping() const;
  bool painting_before_stretch = false;
  void paint_before_stretch(unsigned int flags, bool stretch_follows);
  // What runs beside the window. While it changes or reads the diagram
  // (`exclusive`), the window leaves the diagram alone and repaints the
  // last frame it drew; work that builds a successor diagram leaves the
  // window's own free to draw. Commands that would change the generators
  // are disabled meanwhile; clicks that insert wait their turn.
  struct Lloyd_stretch;
  struct Running_work {
    bool exclusive = false;
    unsigned int label = 0;  // string with the step and the count, or the percentage
    std::shared_ptr<Work_progress> progress;
    std::shared_ptr<Lloyd_stretch> stretch;  // of a run of Lloyd steps
  };
  bool busy() const { return work.progress != nullptr; }
  bool diagram_taken() const { return busy() && work.exclusive; }
  // The steps of a run that the worker took between two frames, and the
  // measures of those it could take them of. The window may ask it to end
  // after the step under way; the run ends itself when no step could lower
  // the energy any further.
  struct Lloyd_stretch {
    std::atomic<bool> last_step{false};
    std::exception_ptr failure;  // of the step that failed: those before it stay
    Document::Run relaxation;  // the worker's copy of the run
    unsigned int run_number = 0;
    std::atomic<std::size_t> steps{0};  // which the progress shows as they go
    std::vector<Step_record> measured;
    bool run_ended = false;
    std::chrono::steady_clock::time_point ended;
  };
  // The window shows a run's latest state, no more often than this, and
  // at least once in this many seconds or once a step, whichever is rarer.
  static constexpr double most_frames_per_second = 30;
  static constexpr double most_seconds_between_frames = 1;

  // What the user works on; the window follows every change it reports.
  Document document;
  Diagram& diagram;  // the document's
  void follow(const Document::Change& change);
  // A start made, at once or beside the window, takes the document's place.
  void adopt(Prepared_start& made);
  // What the command line asked for takes the document's place.
  void open(Opening& opening);
  // What a handler or the work beside the window threw: "Not enough
  // memory" for a want of it, the reason for anything else.
  void report_failure(std::exception_ptr failure);

  // SETTINGS OF THE NEXT RUN
  // The Options dialog and the side panel read and set them here.
  Run_settings run_settings() const;
  void apply_settings(const Run_settings& settings);

  // PIXELS TO DOMAIN
  Diagram::Point window_to_domain(CPoint position) const;
  bool pixel_in_domain(CPoint position) const;

  Diagram::Vertex_handle selected_vertex{};
  bool show_voronoi_edges = true;
  bool show_delaunay_edges = false;
  bool show_generators = true;
  bool show_centroids = false;
  bool lloyd_repeat = false;
  int repeat_pauses = 0;  // dialogs up that hold the repetition (see Repeat_paused)
  std::uint32_t generator_count = 20;
  bool add_source_armed = false;
  bool show_trajectories = false;
  HGLRC gl_context = nullptr;
  std::int32_t pixel_format = 0;
  std::int32_t right_button_down = 0;
  bool drag_remembered = false;  // the right drag's generators, for Undo
  bool click_remembered = false;  // the left click's or drag's, for Undo
  std::int32_t left_button_down = 0;
  HICON icon;
  bool full_trajectory_reported = false;
  View view;
  std::int32_t middle_button_down = 0;
  CPoint pan_from;
  bool show_cells_by_sides = false;
  bool show_periodic_copies = false;
  bool show_stipples = false;
  // How the next exported pictures are sized: an SVG, and a PNG or JPEG
  // of the domain alone (the domain's longer side in pixels) or as shown.
  Svg_paper svg_paper;
  unsigned int picture_side = 2048;
  bool picture_as_shown = false;
  bool show_density = false;
  // A gamma set in Options while work held the diagram, for when it ends.
  std::optional<double> waiting_gamma;
  // A picture file larger than this is read beside the window.
  static constexpr std::uintmax_t inline_picture_bytes = 256 * 1024;
  double period_height = 1;  // of the next periodic domain: the last one shown
  double rectangle_height = 1;  // offered for the next rectangle
  // While the generators are as they were when a density was opened, the
  // view's pane says how to draw them by it.
  std::size_t drawing_hint_revision = std::size_t(-1);
  Side_counts sides;  // of the cells inside the domain, or all on a torus
  std::size_t six_sided_revision = std::size_t(-1);
  bool six_sided_of_power_cells = false;
  // A click or a source refused outside a polygon domain, which the view's
  // pane tells while the generators stay as they were.
  unsigned int refused_message = 0;
  std::size_t refused_revision = std::size_t(-1);
  bool refused_when_work_ends = false;  // a refusal told while work held the diagram
  Outline_drawing outline_drawing;

  // The status bar's one pane, for what the view has to say.
  static constexpr unsigned int view_message_pane = 0;
  // The readout's row after the measures', naming the density's picture
  // and gamma while one is set.
  static constexpr unsigned int density_row = 8;

  double last_paint_seconds = 0;  // of the last stretch of a run
  std::chrono::steady_clock::time_point last_step_ended;  // of the run, or its start
  Chart_window convergence_chart;
  Picture_window spectrum_window;
  CToolBar tool_bar;
  CSidePanel side_panel{*this};

  Running_work work;
  // Counts the runs started, so that a stretch of one that gave way to
  // another meanwhile leaves the new one alone.
  unsigned int run_number = 0;
  std::vector<Diagram::Point> waiting_clicks;  // inserted once the work ends
  Frame_image last_frame;
  bool paint_failed = false;  // whether the last paint failed
  bool too_few_told = false;  // steps were asked of too few generators

protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  int OnCreate() override;
  void OnSize(int cx, int cy) override;
  void OnPaint() override;
  void OnDestroy() override;
  void OnOK() override;
  void OnCancel() override;
  void OnSysCommand(unsigned int id) override;
  bool OnCmdMsg(unsigned int id, CCmdUI* ui) override;
  void OnLButtonDown(CPoint point) override;
  void OnLButtonUp(CPoint point) override;
  void OnRButtonDown(CPoint point) override;
  void OnRButtonUp(CPoint point) override;
  void OnMouseMove(CPoint point) override;
  void OnMButtonDown(CPoint point) override;
  void OnMButtonUp(CPoint point) override;
  void OnMouseWheel(int delta, CPoint point) override;
  void OnMouseLeave() override;
  void OnTimer(unsigned int id) override;

private:
  static const Command_entry<CPlenkoDlg> commands[34];
  static const Command_entry<CPlenkoDlg> domain_commands[10];
  static const Command_entry<CPlenkoDlg> stipple_commands[1];
  static const Command_entry<CPlenkoDlg> density_commands[4];
  static const Command_entry<CPlenkoDlg> method_commands[4];
  static const Command_entry<CPlenkoDlg> frame_commands[3];
  static const Command_entry<CPlenkoDlg> spectrum_commands[1];

  // THE SPECTRUM
  void OnViewSpectrum();
  void OnUpdateViewSpectrum(CCmdUI* ui);
  void measure_spectrum();

  // COMMANDS
  void OnFileOpenpoints();
  void OnFileSavepoints();
  void OnFileExportpicture();
  void OnFileExporthistory();
  void OnFileQuit();
  void OnGeneratorsClear();
  void OnGeneratorsRandom();
  void OnUpdateGeneratorsRandom(CCmdUI* ui);
  void OnGeneratorsOnagrid();
  void OnGeneratorsAddrandom();
  void OnGeneratorsAddsource();
  void OnGeneratorsRemoveallsources();
  void OnEditUndo();
  void OnEditRedo();
  void OnUpdateEditUndo(CCmdUI* ui);
  void OnUpdateEditRedo(CCmdUI* ui);
  void OnEditOptions();
  void OnAlgorithmsLloyd();
  void OnAlgorithmsLloyd100();
  void OnAlgorithmsLloydrepeat();
  void OnAlgorithmsLloyduntilconverged();
  void OnUpdateAlgorithmsLloyduntilconverged(CCmdUI* ui);
  void OnAlgorithmsMinimise();
  void OnAlgorithmsMethodlloyd();
  void OnAlgorithmsMethodoverrelaxed();
  void OnAlgorithmsMethodquasinewton();
  void OnAlgorithmsMethodcapacity();
  void OnUpdateAlgorithmsMethodlloyd(CCmdUI* ui);
  void OnUpdateAlgorithmsMethodoverrelaxed(CCmdUI* ui);
  void OnUpdateAlgorithmsMethodquasinewton(CCmdUI* ui);
  void OnUpdateAlgorithmsMethodcapacity(CCmdUI* ui);
  void OnViewCentroids();
  void OnViewVoronoiedges();
  void OnViewDelaunayedges();
  void OnViewTrajectories();
  void OnViewGenerators();
  void OnViewConvergence();
  void OnUpdateViewConvergence(CCmdUI* ui);
  void OnUpdateViewCentroids(CCmdUI* ui);
  void OnUpdateViewVoronoiedges(CCmdUI* ui);
  void OnUpdateViewDelaunayedges(CCmdUI* ui);
  void OnUpdateViewGenerators(CCmdUI* ui);
  void OnUpdateViewTrajectories(CCmdUI* ui);
  void OnUpdateAlgorithmsLloydrepeat(CCmdUI* ui);
  void OnViewFit();
  void OnViewStretchtowindow();
  void OnViewCellsbysides();
  void OnViewPanleft();
  void OnViewPanright();
  void OnViewPanup();
  void OnViewPandown();
  void OnUpdateViewStretchtowindow(CCmdUI* ui);
  void OnUpdateViewCellsbysides(CCmdUI* ui);
  void OnDomainSquare();
  void OnDomainPeriodic();
  void OnDomainHexagonalperiod();
  void OnDomainPeriodheight();
  void OnUpdateDomainSquare(CCmdUI* ui);
  void OnUpdateDomainPeriodic(CCmdUI* ui);
  void OnDomainRectangle();
  void OnDomainPolygon();
  void OnUpdateDomainPolygon(CCmdUI* ui);
  void OnUpdateDomainRectangle(CCmdUI* ui);
  void OnDomainFittopicture();
  void OnUpdateDomainFittopicture(CCmdUI* ui);
  void OnGeneratorsHexagonal();
  void OnViewPeriodiccopies();
  void OnUpdateViewPeriodiccopies(CCmdUI* ui);
  void follow_domain();
  bool refused_outside(CPoint position, unsigned int message);
  void tell_refused(unsigned int message);
  void change_domain(const Domain& domain);
  void OnViewStipples();
  void OnUpdateViewStipples(CCmdUI* ui);
  bool ask_svg_paper();
  bool ask_picture_size();
  void OnFileOpendensity();
  void OnFileCleardensity();
  void OnUpdateFileCleardensity(CCmdUI* ui);
  void OnViewDensity();
  void OnUpdateViewDensity(CCmdUI* ui);
  void read_density_beside(const std::string& path);
  void density_opened(Density_source source);
  void offer_to_fit_domain();
  void apply_gamma(double gamma);
  std::string density_status() const;
  bool density_shown() const { return show_density && document.density_source(); }
  void OnAlgorithmsStop();
  void OnUpdateAlgorithmsStop(CCmdUI* ui);
  void OnViewSidepanel();
  void OnUpdateViewSidepanel(CCmdUI* ui);
  void OnViewToolbar();
  void OnUpdateViewToolbar(CCmdUI* ui);
  void OnHelpShortcuts();
  void OnHelpAbout();

  // INTERACTION
  void relax();
  void report_full_trajectory();
  void painted_each_step();
  void update_readout();
  bool telling_too_few() const;
  std::string running_text() const;
  std::string power_cells_text() const;
  std::string generators_text(std::size_t n) const;
  void plot_history();
  void show_cursor(CPoint position);
  void hide_cursor();
  bool has_client_area() const;
  void move_selected_vertex(CPoint position);
  void place_source(CPoint position);
  void pan_by_keys(int steps_x, int steps_y);
  void emit_from_sources();
  void export_picture(const std::string& path);
  void save_drawn(int width, int height, const std::function<void()>& draw, const std::string& path);
  void draw_domain_alone(int width, int height);
  void insert_at(CPoint position);

  // UNDO, REDO AND UNSAVED CHANGES
  void restore_generators(Start::Kind undo_or_redo);
  void show_title();
  void save_changes_then(std::function<void()> next);
  void save_points_then(std::function<void()> next);
  void close_window();
  void open_points();

  // LONG WORK
  void start_work(unsigned int label, bool exclusive,
                  const std::shared_ptr<Work_progress>& progress,
                  std::function<void(Work_progress&)> job, std::function<void()> finish);
  void end_work();
  std::size_t generators_wanted() const;
  void report_not_enough_memory(std::size_t generators);
  void insert_waiting_clicks();
  void cancel_work();
  void show_progress();
  std::size_t steps_done_so_far() const;
  bool needs_the_diagram(unsigned int command) const;
  // `what` names the command for Undo, by its string resource.
  void start_afresh(Start start, unsigned int label, unsigned int what);
  void start_run(Document::Run relaxation, unsigned int what);
  void begin_run(Document::Run relaxation);
  double seconds_since_last_step(std::chrono::steady_clock::time_point now);
  bool refused_for_too_few();
  unsigned int run_label() const;
  std::string minimising_progress() const;
  void run_lloyd_inline();
  void next_background_step();
  void next_repeated_step();
  void remember_click();
  std::string choose_file(bool open, const char* extension, unsigned int filter,
                          const std::string& name = {}, int first_kind = 1);
  void remember_repeat_start();
  double stretch_seconds() const;
  void after_background_steps(Lloyd_stretch& stretch);
  bool lloyd_run_goes_on() const;
  void save_beside(const std::string& path, std::function<void()> then);
  void export_svg_beside(const std::string& path);
  // `then` runs once the file is written.
  void write_beside(unsigned int label, std::function<void(Work_progress&)> write,
                    std::function<void()> then);

  void start_drawing();
  bool set_pixel_format(HDC dc);
  Frame_layers shown_layers() const;
  void draw_and_keep_frame(HDC dc, const CRect& client);
  void DrawScene();
  void draw_sources() const;
  bool cells_too_small_for_edges() const;
  void draw_diagram(bool edges_hidden, const Layer_arrays::Power_cells& power);
  void draw_layers(bool edges_hidden, const Layer_arrays::Power_cells& power);
  void draw_stipples();
  void draw_density();
  std::vector<Pixel_picture> side_legend_pictures();
  void show_view_status(bool edges_hidden);
  unsigned int hidden_layers_message(bool edges_hidden) const;

  Layer_arrays layers;
  Density_layer density_layer;
  // Last, so that it is destroyed first: its work may hold the diagram.
  Worker_thread worker;
};

#endif
