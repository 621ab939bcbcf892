#include "app/plenko_dlg.h"

#include "resources/resource.h"

// THE METHOD
// How U relaxes until converged, as the batch mode's --method and a
// script's method= say: Lloyd steps, over-relaxed ones by the omega of
// Options, or the quasi-Newton minimiser. L, Lloyd (100 iterations) and
// Lloyd (repeat) take Lloyd steps, over-relaxed under the over-relaxed
// method; the change holds from the next run on.

const Command_entry<CPlenkoDlg> CPlenkoDlg::method_commands[3] = {
    {ID_ALGORITHMS_METHODLLOYD, &CPlenkoDlg::OnAlgorithmsMethodlloyd,
     &CPlenkoDlg::OnUpdateAlgorithmsMethodlloyd},
    {ID_ALGORITHMS_METHODOVERRELAXED, &CPlenkoDlg::OnAlgorithmsMethodoverrelaxed,
     &CPlenkoDlg::OnUpdateAlgorithmsMethodoverrelaxed},
    {ID_ALGORITHMS_METHODQUASINEWTON, &CPlenkoDlg::OnAlgorithmsMethodquasinewton,
     &CPlenkoDlg::OnUpdateAlgorithmsMethodquasinewton},
};

void CPlenkoDlg::OnAlgorithmsMethodlloyd()
{
  document.run.method = Relaxation_method::lloyd;
}

void CPlenkoDlg::OnAlgorithmsMethodoverrelaxed()
{
  document.run.method = Relaxation_method::overrelaxed;
}

void CPlenkoDlg::OnAlgorithmsMethodquasinewton()
{
  document.run.method = Relaxation_method::quasi_newton;
}

void CPlenkoDlg::OnUpdateAlgorithmsMethodlloyd(CCmdUI* ui)
{
  ui->SetCheck(document.run.method == Relaxation_method::lloyd);
}

void CPlenkoDlg::OnUpdateAlgorithmsMethodoverrelaxed(CCmdUI* ui)
{
  ui->SetCheck(document.run.method == Relaxation_method::overrelaxed);
}

void CPlenkoDlg::OnUpdateAlgorithmsMethodquasinewton(CCmdUI* ui)
{
  ui->SetCheck(document.run.method == Relaxation_method::quasi_newton);
}
