/*
 * Specializes the shared summary window for totals per due date. The base class gets the grid's
 * name, first heading, widths and amount mask, and calls back FLinhas for the rows; the Esc rule
 * is this window's own.
 */
#include "payables/queries/UFCoApSi.h"
#include "core/bd/UConexoesPrograma.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include <QLineEdit>
#include <QTableWidget>

TFCoApSi* FCoApSi = nullptr;

namespace {
constexpr int kRsLargurasSi[4] = {148, 146, 144, 130};
} // namespace

TFCoApSi::TFCoApSi(QWidget* pai)
  : TFResumoPagar(pai, QStringLiteral("Sintetico"), QStringLiteral("Data Vencimento"), kRsLargurasSi,
                  QStringLiteral("###,###,##0.00"), {})
{
  setObjectName(QStringLiteral("FCoApSi"));
  setWindowTitle(QStringLiteral("Consulta de Contas a Pagar Sintética"));
  // The base class creates the grid; this is a second name for it, not a second grid.
  Sintetico = m_grade;
  m_escNasListas = false;
  pgTamanhoInicial(this, 640, 440, Panel2);
  NovaConsultaClick();
  FCoApSi = this;
}

TFCoApSi::~TFCoApSi()
{
  if (FCoApSi == this) FCoApSi = nullptr;
}

// Turns each summed date into a grid row, while the totals are filled by the query function.
QList<TFResumoPagar::TLinhaGrade> TFCoApSi::FLinhas(const TFiltroCoAPAna& filtro, const QDate& dataMovimento,
                                                    TTotaisRs& totais)
{
  QList<TLinhaGrade> r;
  for (const TLinhaSinteticoRs& l :
       FLinhasSinteticoRs(TConexoesPrograma::get()->DbOrvalis(), filtro, dataMovimento, &totais))
    r.append({l.DtVencimento.toString(QStringLiteral("dd/MM/yyyy")), l.Vencidos, l.AVencer});
  return r;
}

bool TFCoApSi::FTeclaEsc()
{
  TFiltroContasPagar* f = m_filtro;
  bool preenchido = false;
  for (QLineEdit* e : {f->CodEmpresa1, f->CodEmpresa2, f->CodFornec, f->TipoDocto, f->TipoFor})
    if (!e->text().trimmed().isEmpty()) preenchido = true;
  for (QLineEdit* e : {f->DataIni, f->DataFim}) {
    const QString t = e->text().trimmed();
    // An untouched date mask still holds its slashes, so "  /  /    " trims to "/  /" and counts
    // as empty.
    if (!t.isEmpty() && t != QLatin1String("/  /") && t != QLatin1String("//")) preenchido = true;
  }
  if (preenchido || resultadoVisivel()) NovaConsultaClick();
  else close();
  return true;
}
