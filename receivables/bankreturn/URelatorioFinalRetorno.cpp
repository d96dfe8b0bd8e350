/*
 * Prints the final report of a bank return run on a TPrintFast engine, from the tables the run
 * filled and its count of confirmed titles. PImprimePelaJanela asks the user for the destination
 * and sets up the engine, while PImprimeRelatorioFinal works on an engine the caller brings; both
 * end in PImprimeDocumentoAberto, which prints the notice and then the sections in a fixed order.
 * A section with no rows is skipped, and a section gives false only when the user stopped the
 * report, by which time the document is already ended. Throughout, the object listens to the
 * engine's page breaks so that occurrence groups can repeat their title.
 */
#include "receivables/bankreturn/URelatorioFinalRetorno.h"
#include "core/funcoes/UNumeros.h"
#include "receivables/bankreturn/UProcessaRetorno.h"
#include "core/controles/UCursorEspera.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UTelaImp.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QWidget>

namespace {

// Process-wide hooks, replaced by setGanchos and used by PImprimePelaJanela alone; an empty one is
// skipped.
std::function<void(TPrintFast*)> gPreparaMotor;
std::function<void(TPrintFast*)> gMotorImpresso;

const QString kInterrompido = QStringLiteral("**** RELATORIO INTERROMPIDO PELO USUARIO ****");

// An amount as the report prints it: "###,##0.00" right-aligned in 11.
QString valor(double v) { return FFormataValor(QStringLiteral("###,##0.00"), v).trimmed().rightJustified(11); }

// The text trimmed, cut or padded with blanks to `largura`.
QString ajusta(const QString& t, int largura) { return t.trimmed().left(largura).leftJustified(largura); }

} // namespace

// The confirmed count is taken by value here, so build the report only after the reader has
// finished counting. Setting m_bo is what enables the shared bank number section, which needs the
// run's connection to query the receivables.
TRelatorioFinalRetorno::TRelatorioFinalRetorno(TProcessaRetornoBO& bo, TPrintFast& relatorio)
    : TRelatorioFinalRetorno(bo.Tabelas(), bo.QtdConfirmados, relatorio)
{
  m_bo = &bo;
}

TRelatorioFinalRetorno::TRelatorioFinalRetorno(const TTabelasRetorno& tabelas, int qtdConfirmados,
                                               TPrintFast& relatorio)
    : m_tab(tabelas), m_qtdConfirmados(qtdConfirmados), m_rel(relatorio)
{
  // A page break inside a group of occurrences repeats the group's title.
  m_eventoAnterior = m_rel.OnBeforeNewPage;
  // The handler captures this and calls the one it replaced, so the engine's former page-break
  // behaviour is kept. It only raises a flag: the title is printed later by PImprimeOcorrencias,
  // not from inside the break.
  m_rel.OnBeforeNewPage = [this](TPrintFast* s, int& pagina) {
    m_novaPagina = true;
    if (m_eventoAnterior) m_eventoAnterior(s, pagina);
  };
}

// Puts the former handler back, since the engine would otherwise call into a destroyed report. The
// engine must therefore outlive this object, and two reports on one engine must be destroyed in
// reverse order of creation.
TRelatorioFinalRetorno::~TRelatorioFinalRetorno() { m_rel.OnBeforeNewPage = m_eventoAnterior; }

// Takes the number in TipoOcorre, 1 to 9. Anything else gives an empty title; a non-numeric type
// arrives as 0 through toInt, and its group is then headed by a blank line.
QString TRelatorioFinalRetorno::FTituloSecao(int tipo)
{
  switch (tipo) {
  case 1: return QStringLiteral("DOCUMENTOS NAO ENCONTRADOS NA BASE DE DADOS");
  case 2: return QStringLiteral("DOCUMENTOS REJEITADOS");
  case 3: return QStringLiteral("DOCUMENTOS NAO PROCESSADOS");
  case 4: return QStringLiteral("DOCUMENTOS LIQUIDADOS");
  case 5: return QStringLiteral("DOCUMENTOS NAO LIQUIDADOS - TITULOS SEM REGISTRO");
  case 6: return QStringLiteral("DOCUMENTOS ENVIADOS A CARTÓRIO");
  case 7: return QStringLiteral("DOCUMENTOS QUE NÃO GERARAM MOVIMENTAÇÃO BANCÁRIA DE TARIFA");
  case 8:
    return QStringLiteral(
      "DOCUMENTOS QUE NÃO GERARAM MOVIMENTAÇÃO BANCÁRIA DE TARIFA MAS JÁ EXISTE MOVIMENTAÇÃO NA BASE DE DADOS");
  case 9: return QStringLiteral("DOCUMENTOS QUE NÃO GERARAM MOVIMENTAÇÃO DE CAIXA");
  default: return {};
  }
}

// Decides whether a report is worth opening, so it must test the same tables that PImprimeSecoes
// prints. A section added there but not here would never appear when its table is the only one
// with rows.
bool TRelatorioFinalRetorno::FTemConteudo(const TTabelasRetorno& t, int qtdConfirmados)
{
  return qtdConfirmados > 0 || !t.Liquidados.isEmpty() || !t.NaoProcessados.isEmpty() || !t.RetEmail.isEmpty() ||
         !t.Rejeitados.isEmpty() || !t.Cartorios.isEmpty() || !t.Protestos.isEmpty() || !t.kbmTransfProc.isEmpty() ||
         !t.kbmTransfNaoProc.isEmpty() || !t.GravaOcorrencias.isEmpty() || !t.kbmSemRateio.isEmpty() ||
         !t.kbmTransferidos.isEmpty() || !t.kbmNossoNumDupl.isEmpty();
}

// Must run before the first page is printed for the headings to appear on it. ColHeader1 holds
// text and position pairs that are independent of the columns used by colunasTitulo and
// linhaTitulo, so moving a column means changing both places.
void TRelatorioFinalRetorno::PConfiguraCabecalho(const TCabecalhoRelatorioRetorno& c)
{
  THeaderData& h = m_rel.HeaderData;
  h.Title1 = QStringLiteral("RELATORIO FINAL DO ARQUIVO");
  h.Title2 = QStringLiteral("Banco: ") + c.CodBanco.trimmed() + QStringLiteral(" - ") + c.NomeBanco.trimmed();
  h.Title3 = QStringLiteral("Data do arquivo processado: ") + c.DataArquivo;
  h.Left2 = c.NomeEmpresa;
  h.Left3 = c.TituloJanela;
  h.Right2 = QStringLiteral("Usuário:") + c.Usuario;
  h.ColHeader1 = QStringLiteral("Emp,000;No. Documento,004;Nosso Numero,019;Cliente,39;Dt.Venc,87;Dt.Ocorr,98;"
                                "Valor Pago,109;Vlr Liquido,121;Desconto,137;Acrescimos,148");
  m_rel.PageWidth = kLargura;
}

// With fimLinha false the line stays open and the next call adds to it; the last field of a row
// must pass true.
void TRelatorioFinalRetorno::texto(const QString& t, int coluna, bool fimLinha) { m_rel.PrintText({}, t, coluna, fimLinha); }
void TRelatorioFinalRetorno::linha(const QString& t) { m_rel.PrintText({}, t, 0, true); }
// Draws to the engine's current PageWidth, which is why the printing methods set kLargura before
// any rule.
void TRelatorioFinalRetorno::regua(QChar c) { linha(QString(m_rel.PageWidth, c)); }

void TRelatorioFinalRetorno::abreSecao(const QString& titulo, bool comTraco)
{
  if (comTraco) regua(QLatin1Char('-'));
  linha(titulo);
  regua(QLatin1Char('='));
}

// Writes the left part of a row and leaves the line open for the caller to finish. Texts are cut
// as well as padded, so a long one cannot push the next: the document fills 4 to 18 and the name
// 37 to 83, leaving a blank before the due date at 85.
void TRelatorioFinalRetorno::colunasTitulo(const QString& empresa, const QString& documento,
                                           const QString& nossoNumero, const QString& nome)
{
  texto(empresa, 0);
  texto(documento.left(15).leftJustified(15), 4);
  texto(nossoNumero.left(20).leftJustified(20), 19);
  texto(nome.left(47).leftJustified(47), 37);
}

// Prints one full row and adds its amounts to tot. The sums use the raw amounts, not the formatted
// texts, so they carry no rounding from the printed figures.
void TRelatorioFinalRetorno::linhaTitulo(const TLinhaOcorrenciaRetorno& r, bool aparado, TTotais& tot)
{
  const auto t = [aparado](const QString& s) { return aparado ? s.trimmed() : s; };
  colunasTitulo(r.CodEmpresa.trimmed(), t(r.Documento), t(r.NossoNumero), t(r.Nome));
  texto(t(r.Dt_Vencimento), 85);
  texto(t(r.Dt_Ocorrencia), 96);
  texto(valor(r.ValorPago), 102);
  texto(valor(r.ValorLiquido), 115);
  texto(valor(r.Desconto), 128);
  texto(valor(r.Acrescimos), 142, true);
  tot.pago += r.ValorPago;
  tot.liquido += r.ValorLiquido;
  tot.desconto += r.Desconto;
  tot.acrescimos += r.Acrescimos;
}

// Needs at least one pair of column and amount, because the last one is what ends the line.
void TRelatorioFinalRetorno::totais(int coluna, std::initializer_list<QPair<int, double>> valores)
{
  texto(QStringLiteral(" TOTAIS : "), coluna);
  // The last pair is recognised by address, so the loop must go on taking its elements by
  // reference; with copies the test would never hold and the line would stay open.
  const QPair<int, double>* ultimo = valores.end() - 1;
  for (const auto& v : valores) texto(valor(v.second), v.first, &v == ultimo);
}

// Asked before each row. When the user has stopped, it closes the current line, prints the notice
// and ends the document itself, so callers must only return false and neither print nor call
// EndDoc again. Without an Interrompido callback the report cannot be stopped.
bool TRelatorioFinalRetorno::interrompeu(int colunaLinhaVazia)
{
  if (!Interrompido || !Interrompido()) return false;
  texto(QString(), colunaLinhaVazia, true);
  linha(kInterrompido);
  m_rel.EndDoc();
  return true;
}

// Replaces both hooks for every later print through the window; passing empty functions removes
// them.
void TRelatorioFinalRetorno::setGanchos(std::function<void(TPrintFast*)> prepara,
                                        std::function<void(TPrintFast*)> impresso)
{
  gPreparaMotor = std::move(prepara);
  gMotorImpresso = std::move(impresso);
}

// True only when the report was printed to its end. Nothing to print, a cancelled choice, a
// printer not opened and a stop by the user all give false, so the result alone does not tell them
// apart.
bool TRelatorioFinalRetorno::PImprimePelaJanela(TProcessaRetornoBO& bo, QWidget* janela, const QString& chave,
                                                const TCabecalhoRelatorioRetorno& cabecalho, bool execucaoApi)
{
  if (!FTemConteudo(bo.Tabelas(), bo.QtdConfirmados)) return false;
  TTelaImp* tela = TTelaImp::instancia();
  tela->setChave(chave);
  tela->ShowModal();
  const QString opcao = OpcaoImpressao;
  // The choice travels in a global; clearing it once read keeps it from being taken as the answer
  // to the next print.
  OpcaoImpressao.clear();
  if (opcao.isEmpty() || opcao == QLatin1String("C")) {
    if (janela) {
      janela->show();
      janela->activateWindow();
    }
    return false;
  }
  TPrintFast relatorio;
  // "V" shows the preview; any other choice left at this point goes to the printer.
  relatorio.SetPreview(opcao == QLatin1String("V"));
  // Runs before the report is built, so a page-break handler installed by the hook is the one the
  // report chains to and later restores.
  if (gPreparaMotor) gPreparaMotor(&relatorio);
  // Declared after the engine and so destroyed before it, which the destructor relies on.
  TRelatorioFinalRetorno r(bo, relatorio);
  r.ExecucaoApi = execucaoApi;
  r.PConfiguraCabecalho(cabecalho);
  // The printer settings of the window; a printer that cannot be opened was
  // already told and nothing is printed.
  if (!FConfiguraImpressao(&relatorio, chave)) return false;
  bool impresso = false;
  {
    // The block limits the wait cursor to the printing; it is gone when the hook below runs.
    TCursorEspera espera;
    impresso = r.PImprimeDocumentoAberto();
  }
  // Also called after an interrupted report, so the hook cannot assume a complete one.
  if (gMotorImpresso) gMotorImpresso(&relatorio);
  return impresso;
}

// For a caller with its own engine: it begins the document itself. The content test comes first so
// that no empty document is opened.
bool TRelatorioFinalRetorno::PImprimeRelatorioFinal()
{
  if (!FTemConteudo(m_tab, m_qtdConfirmados)) return false;
  m_rel.PageWidth = kLargura;
  if (!m_rel.BeginDoc()) return false;
  return PImprimeDocumentoAberto();
}

// Expects a document already begun and ends it, on success here and on interruption inside the
// section that was stopped. With no content it returns false without touching the document, which
// stays open.
bool TRelatorioFinalRetorno::PImprimeDocumentoAberto()
{
  if (!FTemConteudo(m_tab, m_qtdConfirmados)) return false;
  m_rel.PageWidth = kLargura;
  linha(QStringLiteral("DEVIDO A LIMITAÇÕES EXISTENTES NOS LAYOUTS BANCÁRIOS, OS DOCUMENTOS RELACIONADOS NAS SEÇÕES: "
                       "NÃO PROCESSADOS, NÃO ENCONTRADOS NA BASE DE DADOS, NÃO LIQUIDADOS,"));
  linha(QStringLiteral("PODERÃO SER LISTADOS APENAS PELO SEU FINAL (10 CARACTERES). PARA ENCONTRÁ-LOS NA BASE DE DADOS, "
                       "UTILIZAR A PESQUISA (LUPA) EXISTENTE APÓS EMITIR O RELATÓRIO "));
  linha(QStringLiteral("ANALÍTICO DE VENCIMENTOS."));
  // No EndDoc on this path: the interrupted section has already called it.
  if (!PImprimeSecoes()) return false;
  m_rel.EndDoc();
  return true;
}

bool TRelatorioFinalRetorno::PImprimeSecoes()
{
  const TTabelasRetorno& t = m_tab;
  // Confirmed titles are only counted, so they get a single line and no rows.
  if (m_qtdConfirmados > 0) {
    regua(QLatin1Char('-'));
    linha(QStringLiteral("CONFIRMAÇÃO DE TITULOS REGISTRADOS NO BANCO: ") + QString::number(m_qtdConfirmados));
  }
  if (!t.Liquidados.isEmpty() && !secaoLiquidacao(QStringLiteral("TITULOS LIQUIDADOS"), false, true)) return false;
  // ExecucaoApi changes the wording of this title and nothing else.
  if (!t.NaoProcessados.isEmpty() &&
      !secaoLiquidacao(ExecucaoApi ? QStringLiteral("TITULOS NAO PROCESSADOS/LIQUIDADOS ANTERIOMENTE")
                                   : QStringLiteral("TITULOS NAO PROCESSADOS"),
                       true, false))
    return false;
  if (!t.RetEmail.isEmpty() && !secaoRejeicao(QStringLiteral("TITULOS COBRANÇA EMAIL NÃO BAIXADOS PELO CLIENTE"), true))
    return false;
  if (!t.Rejeitados.isEmpty() && !secaoRejeicao(QStringLiteral("TITULOS REJEITADOS"), false)) return false;
  if (!t.Cartorios.isEmpty() && !secaoCartorio(QStringLiteral("TITULOS ENVIADOS A CARTORIO"), false)) return false;
  if (!t.Protestos.isEmpty() && !secaoCartorio(QStringLiteral("TITULOS PROTESTADOS"), true)) return false;
  if (!t.kbmTransfProc.isEmpty() && !secaoTransferencia(QStringLiteral("TRANSFERENCIAS COM DEBITO EFETIVADAS"), true))
    return false;
  if (!t.kbmTransfNaoProc.isEmpty() &&
      !secaoTransferencia(QStringLiteral("TRANSFERENCIAS COM DEBITO NAO EFETIVADAS"), false))
    return false;
  if (!t.GravaOcorrencias.isEmpty() && !PImprimeOcorrencias()) return false;
  if (!t.kbmSemRateio.isEmpty() && !PImprimeSemRateio()) return false;
  if (!t.kbmTransferidos.isEmpty() && !PImprimeTransferidos()) return false;
  // Needs the run object, so a report built from the tables alone leaves this section out. It
  // receives the same Interrompido and likewise ends the report when stopped.
  if (m_bo && !t.kbmNossoNumDupl.isEmpty() && !m_bo->PImprimeNossoNumeroDuplicado(m_rel, Interrompido)) return false;
  return true;
}

// The flag chooses the table and must agree with the title passed. Texts are printed as stored,
// untrimmed, unlike in the occurrence groups.
bool TRelatorioFinalRetorno::secaoLiquidacao(const QString& titulo, bool comTracoAntes, bool liquidados)
{
  const auto& tabela = liquidados ? m_tab.Liquidados : m_tab.NaoProcessados;
  abreSecao(titulo, comTracoAntes);
  TTotais tot;
  for (const TLinhaOcorrenciaRetorno& r : tabela) {
    if (interrompeu()) return false;
    linhaTitulo(r, false, tot);
  }
  regua(QLatin1Char('-'));
  // Each total stands six columns to the right of the amounts it sums, for example 108 against
  // 102.
  totais(96, {{108, tot.pago}, {121, tot.liquido}, {134, tot.desconto}, {148, tot.acrescimos}});
  linha();
  return true;
}

// Rows are one run of text joined by two blanks, not aligned columns, and carry no amounts or
// totals.
bool TRelatorioFinalRetorno::secaoRejeicao(const QString& titulo, bool email)
{
  const auto& tabela = email ? m_tab.RetEmail : m_tab.Rejeitados;
  abreSecao(titulo);
  const QString sep = QStringLiteral("  ");
  for (const TLinhaRejeicaoRetorno& r : tabela) {
    if (interrompeu()) return false;
    texto(r.CodEmpresa.trimmed(), 0);
    texto(r.CodCliente + sep + r.TipoDocto + sep + r.Documento.trimmed() + sep + r.NossoNumero.trimmed() + sep +
            r.Motivo.trimmed(),
          4, true);
  }
  return true;
}

bool TRelatorioFinalRetorno::secaoCartorio(const QString& titulo, bool protestos)
{
  const auto& tabela = protestos ? m_tab.Protestos : m_tab.Cartorios;
  abreSecao(titulo);
  for (const TLinhaCartorioRetorno& r : tabela) {
    if (interrompeu()) return false;
    texto(r.CodEmpresa, 0);
    texto(r.Documento.left(15).leftJustified(15), 4);
    texto(r.NossoNumero.left(20).leftJustified(20), 19);
    // The reason is cut to what remains after column 37, so that it cannot run past the page
    // width.
    texto(r.Motivo.trimmed().left(m_rel.PageWidth - 37), 37, true);
  }
  return true;
}

// The title's amount takes the column that other sections use for the net amount, and the discount
// column stays blank, hence three totals instead of four.
bool TRelatorioFinalRetorno::secaoTransferencia(const QString& titulo, bool efetivadas)
{
  const auto& tabela = efetivadas ? m_tab.kbmTransfProc : m_tab.kbmTransfNaoProc;
  abreSecao(titulo);
  double debitado = 0, titulos = 0, acrescimos = 0;
  for (const TLinhaTransferenciaRetorno& r : tabela) {
    if (interrompeu()) return false;
    colunasTitulo(r.CodEmpresa, r.Documento, r.NossoNumero, r.Cliente);
    texto(r.Dt_Vencimento, 85);
    texto(r.Dt_Ocorrencia, 96);
    texto(valor(r.ValorDebitado), 102);
    texto(valor(r.ValorDoTitulo), 115);
    texto(valor(r.Acrescimos), 142, true);
    debitado += r.ValorDebitado;
    titulos += r.ValorDoTitulo;
    acrescimos += r.Acrescimos;
  }
  regua(QLatin1Char('-'));
  totais(96, {{108, debitado}, {121, titulos}, {148, acrescimos}});
  linha();
  return true;
}

// Groups only neighbouring rows and does not sort: types 1, 1, 4, 1 print three groups, with the
// title of type 1 twice and separate totals for each.
bool TRelatorioFinalRetorno::PImprimeOcorrencias()
{
  const auto& tabela = m_tab.GravaOcorrencias;
  int i = 0;
  while (i < tabela.size()) {
    // A group: the consecutive rows of one type.
    const QString tipo = tabela[i].TipoOcorre;
    // Type 8 prints just the reasons, without columns or totals; a row of it with no reason adds
    // no line of its own.
    const bool semColunas = tipo == QLatin1String("8");
    const QString titulo = FTituloSecao(tipo.toInt()).leftJustified(m_rel.PageWidth);
    regua(QLatin1Char('-'));
    bool repete = true;
    // Prints the group's title before its first row and again after a page break. Line number 0
    // also counts as a new page, whether or not the flag was raised.
    const auto tituloNaPagina = [&] {
      if (m_rel.LineNumber == 0) m_novaPagina = true;
      if (repete || m_novaPagina) {
        m_novaPagina = false;
        repete = false;
        linha(titulo);
        regua(QLatin1Char('='));
        // Cleared a second time because printing the title may itself break the page and raise the
        // flag, which would repeat the title before the next line.
        m_novaPagina = false;
      }
    };
    TTotais tot;
    // Advances the outer loop's index. The first row always matches its own type, so each group
    // consumes at least one row and the outer loop ends.
    for (; i < tabela.size() && tabela[i].TipoOcorre == tipo; ++i) {
      const TLinhaOcorrenciaRetorno& r = tabela[i];
      if (interrompeu(150)) return false;
      tituloNaPagina();
      if (!semColunas) {
        linhaTitulo(r, true, tot);
      }
      if (!r.Motivo.trimmed().isEmpty()) {
        // Tested again because the row just printed may have moved to a new page, and the reason
        // would then stand there without a title.
        tituloNaPagina();
        linha(QStringLiteral("  Motivo: ") + r.Motivo.trimmed());
      }
    }
    regua(QLatin1Char('-'));
    if (!semColunas) {
      totais(90, {{104, tot.pago}, {117, tot.liquido}, {130, tot.desconto}, {144, tot.acrescimos}});
      regua(QLatin1Char('-'));
    }
  }
  return true;
}

bool TRelatorioFinalRetorno::PImprimeSemRateio()
{
  regua(QLatin1Char('-'));
  linha(QStringLiteral("TITULOS SEM RATEIO OU COM VALOR DE RATEIO DIVERGENTE"));
  regua(QLatin1Char('='));
  double total = 0;
  for (const TLinhaSemRateioRetorno& r : m_tab.kbmSemRateio) {
    if (interrompeu(150)) return false;
    texto(r.CodEmpresa.trimmed(), 0);
    texto(ajusta(r.Documento, 15), 4);
    texto(ajusta(r.TipoDocto, 20), 19);
    texto(ajusta(r.Cliente, 47), 23);
    texto(r.Dt_Vencimento.trimmed(), 70);
    texto(valor(r.Valor), 92, true);
    total += r.Valor;
  }
  regua(QLatin1Char('-'));
  // Label and amount go out as one text: the label takes 10 characters from column 98, so the
  // amount starts at 108.
  texto(QStringLiteral(" TOTAIS : ") + valor(total), 98, true);
  return true;
}

bool TRelatorioFinalRetorno::PImprimeTransferidos()
{
  // The titles not transferred come first; a stop in that list skips the second one.
  return PImprimeTransferidosTipo(0) && PImprimeTransferidosTipo(1);
}

// Tipo 0 selects the titles not transferred and 1 the transferred ones; a row with another value
// is in neither list.
bool TRelatorioFinalRetorno::PImprimeTransferidosTipo(int tipo)
{
  // Holds pointers into the run's table, which must not change while the list is printed.
  QList<const TLinhaTransferidoRetorno*> filtro;
  for (const TLinhaTransferidoRetorno& r : m_tab.kbmTransferidos)
    if (r.Tipo == tipo) filtro.append(&r);
  // An empty list counts as success, since false would be taken as an interruption and end the
  // report.
  if (filtro.isEmpty()) return true;
  linha();
  linha();
  linha(tipo == 0 ? QStringLiteral("TITULOS NÃO TRANSFERIDOS") : QStringLiteral("TITULOS TRANSFERIDOS"));
  regua(QLatin1Char('='));
  for (const TLinhaTransferidoRetorno* r : filtro) {
    if (interrompeu(150)) return false;
    colunasTitulo(r->CodEmpresa.trimmed(), r->Documento.trimmed(), r->NossoNumero.trimmed(), r->Nome.trimmed());
    texto(r->Motivo.trimmed(), 85, true);
  }
  regua(QLatin1Char('-'));
  return true;
}
