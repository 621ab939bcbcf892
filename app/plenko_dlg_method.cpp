#include "app/plenko_dlg.h"

#include "resources/resource.h"

// THE METHOD
// How U relaxes until converged, as the batch mode's --method and a
// script's method= say: Lloyd steps, over-relaxed ones by the omega of
// Options, the quasi-Newton minimiser, or steps to the centroids of power
// cells of equal mass. L, Lloyd (100 iterations) and
// Lloyd (repeat) take Lloyd steps, over-relaxed under the over-relaxed
// method; the change holds from the next run on.

const Command_entry<CPlenkoDlg> CPlenkoDlg::method_commands[4] = {
    {ID_ALGORITHMS_METHODLLOYD, &CPlenkoDlg::OnAlgorithmsMethodlloyd,
     &CPlenkoDlg::OnUpdateAlgorithmsMethodlloyd},
    {ID_ALGORITHMS_METHODOVERRELAXED, &CPlenkoDlg::OnAlgorithmsMethodoverrelaxed,
     &CPlenkoDlg::OnUpdateAlgorithmsMethodoverrelaxed},
    {ID_ALGORITHMS_METHODQUASINEWTON, &CPlenkoDlg::OnAlgorithmsMethodquasinewton,
     &CPlenkoDlg::OnUpdateAlgorithmsMethodquasinewton},
    {ID_ALGORITHMS_METHODCAPACITY, &CPlenkoDlg::OnAlgorithmsMethodcapacity,
     &CPlenkoDlg::OnUpdateAlgorithmsMethodcapacity},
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

void CPlenkoDlg::OnAlgorithmsMethodcapacity()
{
  document.run.method = Relaxation_method::capacity;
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

void CPlenkoDlg::OnUpdateAlgorithmsMethodcapacity(CCmdUI* ui)
{
  ui->SetCheck(document.run.method == Relaxation_method::capacity);
}
