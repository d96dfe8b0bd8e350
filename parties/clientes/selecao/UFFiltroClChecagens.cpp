// "Seleção de Clientes": the checks of the criteria, when a field is left with
// Enter and in the chain of "&Ok", and the criteria handed to the query.
#include "parties/clientes/selecao/UFFiltroCl.h"
#include "parties/clientes/selecao/UFFiltroClCriterios.h"
#include "parties/clientes/etiquetas/UEtiquetasClientes.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/USessao.h"
#include "parties/pesquisas/UPesqCliente.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

namespace {

// A masked edit's text without its blanks: "/" alone is blank.
QString fcc_texto(const QLineEdit* e)
{
  // The slashes are removed from a copy to test for blank, while the result keeps them: "05/03"
  // comes back whole, a lone "/" comes back empty.
  QString t = e->text();
  if (t.remove(QLatin1Char('/')).trimmed().isEmpty()) return {};
  return e->text().trimmed();
}

// The format is strict: a blank or a short form such as "5/3/24" gives an invalid QDate. That is
// why the period checks write the completed date back into the edit before it is read here.
QDate fcc_data(const QString& t) { return QDate::fromString(t.trimmed(), QStringLiteral("dd/MM/yyyy")); }

// A typed date completed: "d", "d/m" and two-digit years.
QString fcc_completa(const QString& t)
{
  // Missing parts come from the session's movement date, not from the computer's clock. With a
  // movement date in March 2024, "5" gains the month and then the year and becomes 05/03/2024, and
  // "5/4" becomes 05/04/2024.
  QStringList p = t.trimmed().split(QLatin1Char('/'));
  const QDate hoje = TSessao::get()->getDataMovimento();
  if (p.size() == 1) p << QString::number(hoje.month());
  if (p.size() == 2) p << QString::number(hoje.year());
  if (p.size() != 3) return {};
  int ano = p[2].toInt();
  // The century turns at 50: "49" becomes 2049 and "50" becomes 1950. A year taken from the
  // movement date has four digits already and is left as it is.
  if (p[2].size() <= 2) ano += ano < 50 ? 2000 : 1900;
  // Impossible days such as 31/02 and text that is no number end up as an invalid date here, and
  // the empty result is what the caller refuses.
  const QDate d(ano, p[1].toInt(), p[0].toInt());
  return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace

// The result is false in every case, so a check can warn, empty the field and fail in one return
// statement. The page is switched before the focus is set, because changing pages can move the
// focus by itself.
bool TFFiltroCl::FRecusa(QLineEdit* campo, const QString& mensagem)
{
  TMessageUtil::FAlerta(mensagem);
  m_abas->setCurrentWidget(m_abaCliente);
  campo->clear();
  campo->setFocus();
  return false;
}

bool TFFiltroCl::FValidaCliente(bool inicial)
{
  QLineEdit* cod = inicial ? m_valorIni : m_valorFim;
  QLineEdit* nome = inicial ? m_nomeIni : m_nomeFim;
  // A disabled or blank end passes, which leaves that side of the range open.
  if (!cod->isEnabled() || cod->text().trimmed().isEmpty()) return true;
  // The padded code is written back, since the query and the later reading of the edit both need
  // the eight-digit form: "123" becomes "00000123".
  const QString codigo = FZeroEsquerda(cod->text().trimmed(), 8);
  cod->setText(codigo);
  // The open bounds a run writes back are no customers of their own.
  if (codigo == u"00000000" || codigo == u"99999999") return true;
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("Select Nome From Cliente Where CodCliente = :PCODCLIENTE"));
  q.ParamByName(QStringLiteral("PCODCLIENTE")).setAsString(codigo);
  q.Open();
  if (q.Eof()) return FRecusa(cod, QStringLiteral("Código de cliente não cadastrado."));
  nome->setText(q.Fields(0).AsString());
  // The order is tested when the final code is checked. An initial code raised afterwards above
  // the final one is caught by the "&Ok" chain, which checks the final code again after the
  // initial one.
  if (!inicial && !m_valorIni->text().trimmed().isEmpty() &&
      m_valorFim->text().toLongLong() < m_valorIni->text().toLongLong())
    return FRecusa(cod, QStringLiteral("Cliente final não pode ser menor que o inicial."));
  return true;
}

bool TFFiltroCl::FValidaPessoa()
{
  const QString t = m_pessoa->text().trimmed();
  if (!m_pessoa->isEnabled() || t.isEmpty()) return true;
  // The comparison is case-sensitive: "f" is refused just like "X".
  if (t != u"F" && t != u"J") return FRecusa(m_pessoa, QStringLiteral("Tipo de pessoa inválido."));
  m_cbPessoa->setKeyValue(t);
  return true;
}

bool TFFiltroCl::FValidaCodigo(const TCriterioCodigo& c)
{
  QLineEdit* e = c.Edit;
  // isHidden() tells whether the field itself was hidden, so a field on a page that is not in
  // front is still checked.
  if (!e->isEnabled() || e->isHidden() || e->text().trimmed().isEmpty()) return true;
  // A city is looked up within its state, so an unknown state is refused first and the focus goes
  // to the state, not to the city.
  if (e == m_cidade && !m_estado->text().trimmed().isEmpty() && m_cbEstado->findData(m_estado->text().trimmed()) < 0)
    return FRecusa(m_estado, QStringLiteral("Estado não cadastrado."));
  // A state is a text code and is put in capitals; the others are padded with zeros. With a width
  // of 3, "7" becomes "007".
  const QString codigo = e == m_estado ? e->text().trimmed().toUpper() : FZeroEsquerda(e->text().trimmed(), c.Largura);
  e->setText(codigo);
  // The city list is reloaded before the search below, so the code is compared with the current
  // cities and not with those of an earlier state.
  if (e == m_cidade) carregaCidades();
  const int i = c.Lista->findData(codigo);
  // A payment term must be in the list and also be active. The table is queried just for that
  // field, and after the list has found the code.
  if (i < 0 || (e == m_prazo && !FPrazoAtivo(codigo))) {
    // The list is emptied of its choice too, or the old description would stay beside the cleared
    // code.
    c.Lista->setCurrentIndex(-1);
    return FRecusa(e, c.Mensagem);
  }
  c.Lista->setCurrentIndex(i);
  // The cities depend on the state, so they are reloaded once the new state has been accepted.
  if (e == m_estado) carregaCidades();
  return true;
}

bool TFFiltroCl::FPrazoAtivo(const QString& codigo)
{
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("Select Coalesce(Desativado, 'N') From CondPag Where CodPrazo = :PCODPRAZO"));
  q.ParamByName(QStringLiteral("PCODPRAZO")).setAsString(codigo);
  q.Open();
  // A term without a row counts as inactive. A null flag reads as 'N', and whatever is not "S"
  // leaves the term usable.
  return !q.Eof() && q.Fields(0).AsString().trimmed() != u"S";
}

bool TFFiltroCl::FValidaAniversario(bool inicio)
{
  QLineEdit* e = inicio ? m_aniIni : m_aniFim;
  const QString t = fcc_texto(e);
  if (!e->isEnabled() || t.isEmpty()) return true;
  const QDate d = FDiaAniversario(t);
  if (!d.isValid()) return FRecusa(e, inicio ? QStringLiteral("Data inválida.") : QStringLiteral("Data final inválida."));
  // The day is rewritten in the one form "dd/MM". The order is compared through FDiaAniversario()
  // for both ends, and just when the end is checked with a start present.
  e->setText(d.toString(QStringLiteral("dd/MM")));
  if (!inicio && !fcc_texto(m_aniIni).isEmpty() && d < FDiaAniversario(fcc_texto(m_aniIni)))
    return FRecusa(e, QStringLiteral("Data final não pode ser menor que a inicial."));
  return true;
}

// Checks one end of a period and fills blanks. With brancoAbre false, two blanks become 01/01/1950
// and the movement date. With it true, two blanks stay open, a blank start stays blank, and a
// blank end after a typed start becomes the movement date.
bool TFFiltroCl::FValidaPeriodo(QLineEdit* ini, QLineEdit* fim, bool inicio, bool brancoAbre)
{
  QLineEdit* e = inicio ? ini : fim;
  if (!e->isEnabled()) return true;
  if (inicio) {
    if (ini->text().trimmed().isEmpty()) {
      if (!brancoAbre) ini->setText(QStringLiteral("01/01/1950"));
      return true;
    }
  } else if (fim->text().trimmed().isEmpty()) {
    if (!brancoAbre || !ini->text().trimmed().isEmpty())
      fim->setText(TSessao::get()->getDataMovimento().toString(QStringLiteral("dd/MM/yyyy")));
    if (fim->text().isEmpty()) return true;
  }
  const QString completa = fcc_completa(e->text());
  if (completa.isEmpty()) return FRecusa(e, QStringLiteral("Data inválida."));
  e->setText(completa);
  // This runs for either end, so moving the start past an end already typed is refused as well.
  // The field being checked is the one cleared.
  if (!ini->text().isEmpty() && !fim->text().isEmpty() && fcc_data(fim->text()) < fcc_data(ini->text()))
    return FRecusa(e, QStringLiteral("Data final não pode ser menor que a inicial."));
  return true;
}

bool TFFiltroCl::FValidaPrazo()
{
  // The payment term is found in the table of coded criteria by its edit; without an entry there
  // is nothing to check and the result is true.
  for (const TCriterioCodigo& c : *m_codigos)
    if (c.Edit == m_prazo) return FValidaCodigo(c);
  return true;
}

bool TFFiltroCl::FValidaSelecao()
{
  const auto codigo = [this](QLineEdit* e) {
    for (const TCriterioCodigo& c : *m_codigos)
      if (c.Edit == e) return FValidaCodigo(c);
    return true;
  };
  // The order matters. The state comes before the city that is searched within it, and a start
  // comes before its end, which is compared with the completed start. The billing period is
  // checked just when its box is ticked.
  const std::function<bool()> cadeia[] = {
    [&] { return FValidaCliente(true); },  [&] { return FValidaCliente(false); },
    [&] { return FValidaPessoa(); },       [&] { return codigo(m_empresa); },
    [&] { return codigo(m_praca); },       [&] { return codigo(m_estado); },
    [&] { return codigo(m_cidade); },      [&] { return codigo(m_codStatus); },
    [&] { return codigo(m_forma); },       [&] { return codigo(m_vendedor); },
    [&] { return codigo(m_transp); },      [&] { return codigo(m_responsavel); },
    [&] { return FValidaPrazo(); },        [&] { return codigo(m_segmento); },
    [&] { return codigo(m_rota); },        [&] { return FValidaAniversario(true); },
    [&] { return FValidaAniversario(false); },
    [&] { return !m_cobranca->isChecked() || FValidaPeriodo(m_cobIni, m_cobFim, true, false); },
    [&] { return !m_cobranca->isChecked() || FValidaPeriodo(m_cobIni, m_cobFim, false, false); },
    [&] { return FValidaPeriodo(m_vendaIni, m_vendaFim, true, true); },
    [&] { return FValidaPeriodo(m_vendaIni, m_vendaFim, false, true); },
  };
  // The chain stops at the first refusal, so one press of "&Ok" gives one warning and the focus
  // stays on that field.
  for (const auto& checa : cadeia)
    if (!checa()) return false;
  return true;
}

TCriteriosSelCliente TFFiltroCl::criterios()
{
  TCriteriosSelCliente c;
  // The position of the button is the value of the enum, so m_ordens must keep the order of
  // TOrdem. The same holds below for m_bloqueio and m_ativo with TTres and for m_ordemImp with
  // TOrdemImpressao.
  for (int i = 0; i < m_ordens.size(); ++i)
    if (m_ordens[i]->isChecked()) c.Ordem = TCriteriosSelCliente::TOrdem(i);
  const bool num = c.Ordem == TCriteriosSelCliente::Numerica;
  // The range is made of codes in numeric order and of names in the other orders.
  c.ValorInicial = (num ? m_valorIni : m_nomeIni)->text().trimmed();
  c.ValorFinal = (num ? m_valorFim : m_nomeFim)->text().trimmed();
  c.GruposProduto = m_grupos;
  c.TodosGrupos = m_gruposTodos->isChecked();
  c.Classes = FClassesDaSelecao(m_selecaoStatus);
  c.PessoaFJ = m_pessoa->text();
  c.CodPraca = m_praca->text();
  c.Estado = m_estado->text();
  c.CodCidade = m_cidade->text();
  c.Bairro = m_bairro->text();
  c.CodClasCli = m_codStatus->text();
  c.CodSegmento = m_segmento->text();
  c.CodVendedor = m_vendedor->text();
  c.CodTranspt = m_transp->text();
  if (m_responsavel->isVisibleTo(this)) c.CodResponsavel = m_responsavel->text();
  if (m_empresa->isVisible()) c.CodEmpresa = m_empresa->text();
  c.CodRota = m_rota->text();
  c.AniversarioInicio = fcc_texto(m_aniIni);
  c.AniversarioFim = fcc_texto(m_aniFim);
  c.Cobranca = m_cobranca->isChecked();
  // The dates are passed whether or not the billing box is ticked; the Cobranca flag tells the
  // reader of the criteria which case it is. A blank edit gives an invalid date.
  c.CobrancaInicio = fcc_data(m_cobIni->text());
  c.CobrancaFim = fcc_data(m_cobFim->text());
  c.VendasInicio = fcc_data(m_vendaIni->text());
  c.VendasFim = fcc_data(m_vendaFim->text());
  for (int i = 0; i < 3; ++i) {
    if (m_bloqueio[i]->isChecked()) c.Bloqueado = TCriteriosSelCliente::TTres(i);
    if (m_ativo[i]->isChecked()) c.Ativo = TCriteriosSelCliente::TTres(i);
  }
  c.FormaPgto = m_forma->text();
  c.PrazoPgto = m_prazo->text();
  c.Departamento = m_depto->currentIndex() >= 0 ? m_depto->currentText() : QString();
  for (int i = 0; i < m_ordemImp.size(); ++i)
    if (m_ordemImp[i]->isChecked()) c.OrdemImpressao = TCriteriosSelCliente::TOrdemImpressao(i);
  return c;
}

// ------------------------------------------------------------------ Enter

void TFFiltroCl::PPulaFoco(QWidget* campo)
{
  if (m_btOk->hasFocus()) return;
  QWidget* destino = nullptr;
  // From either start field the focus goes to the end field of the kind in use, code or name. A
  // filled m_praca goes straight to the status and passes over state, city and district.
  if (campo == m_valorIni || campo == m_nomeIni) destino = m_valorIni->isEnabled() ? m_valorFim : m_nomeFim;
  else if (campo == m_valorFim || campo == m_nomeFim) destino = m_pessoa;
  else if (campo == m_pessoa) destino = m_praca;
  else if (campo == m_praca) destino = m_praca->text().trimmed().isEmpty() ? static_cast<QWidget*>(m_estado) : m_codStatus;
  else if (campo == m_estado) destino = m_cidade;
  else if (campo == m_cidade) destino = m_bairro;
  // A target that is disabled or not on screen cannot take the focus, so the ordinary handling of
  // Enter decides instead.
  if (destino && destino->isEnabled() && destino->isVisible())
    destino->setFocus();
  else
    TFrmBasico::FTeclaEnter();
}

bool TFFiltroCl::FTeclaEnter()
{
  QWidget* f = focusWidget();
  // False means that the key was not used here, so the two grids keep Enter for themselves.
  if (f == m_gridDocumentos || f == m_gridEtiquetas) return false;
  if (f == m_btOk) {
    BtOkClick();
    return true;
  }
  bool ok = true;
  bool pula = false;
  if (f == m_valorIni || f == m_valorFim) {
    const bool inicial = f == m_valorIni;
    QLineEdit* cod = inicial ? m_valorIni : m_valorFim;
    if (cod->text().trimmed().isEmpty()) {
      // A blank code opens the customer search.
      if (TFPesqCliente::FPesquisa() && !VCodClientePesq.isEmpty()) {
        cod->setText(VCodClientePesq);
        (inicial ? m_nomeIni : m_nomeFim)->setText(VNomeClientePesq);
      } else {
        // A cancelled search keeps the focus on the blank code. The shared result variables are
        // cleared first in both cases, so that an old choice cannot be taken for a new one.
        ok = false;
      }
      VCodClientePesq.clear();
      VNomeClientePesq.clear();
      if (!ok) return true;
    }
    ok = FValidaCliente(inicial);
    pula = true;
  } else if (f == m_nomeIni || f == m_nomeFim) {
    pula = true;
  } else if (f == m_pessoa) {
    ok = FValidaPessoa();
    pula = true;
  } else if (f == m_aniIni || f == m_aniFim) {
    ok = FValidaAniversario(f == m_aniIni);
  } else if ((f == m_codEtiq || f == m_cbEtiq) && m_finalidade == fiEtiquetas) {
    // A code that is not a customer layout keeps the focus.
    ok = TEtiquetasClientes::FDa(*this)->FValidaEtiqueta();
  } else if (f == m_cobIni || f == m_cobFim) {
    ok = FValidaPeriodo(m_cobIni, m_cobFim, f == m_cobIni, false);
  } else if (f == m_vendaIni || f == m_vendaFim) {
    ok = FValidaPeriodo(m_vendaIni, m_vendaFim, f == m_vendaIni, true);
  } else {
    for (const TCriterioCodigo& c : *m_codigos)
      if (c.Edit == f) {
        ok = FValidaCodigo(c);
        // Left blank with Enter, these go on to their own lists.
        pula = (f == m_praca || f == m_estado || f == m_cidade) && !c.Edit->text().trimmed().isEmpty();
      }
  }
  // A refused field has been given the focus by its check. Reporting the key as handled keeps the
  // ordinary step to the next field from moving it away.
  if (!ok) return true;
  if (pula) {
    PPulaFoco(f);
    return true;
  }
  const bool tratada = TFrmBasico::FTeclaEnter();
  // This reacts to arriving at the city list, not to pressing Enter inside it.
  if (f != m_cbCidade && focusWidget() == m_cbCidade) PEntraListaCidades();
  return tratada;
}

void TFFiltroCl::PEntraListaCidades()
{
  m_cidade->clear();
  const QString uf = m_estado->text().trimmed();
  // A state missing from its list is refused before any cities are loaded for it; a blank state
  // goes through.
  if (!uf.isEmpty() && m_cbEstado->findData(uf) < 0) {
    FRecusa(m_estado, QStringLiteral("Estado não está cadastrado."));
    return;
  }
  // The cities of the state, by name.
  carregaCidades();
}
