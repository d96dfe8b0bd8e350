/*
 * Prepares the engine for one report: copies the destination choices from shared variables, picks
 * the source of the printer settings, opens the output and sends the control sequences.
 * FConfiguraImpressao drives it all and takes the first source that has data: the one-time vector,
 * the RELATORP row of this computer, its default row, then RLPADRAO. Each path fills in page size,
 * port and model before abre() runs, since the document is opened and the codes are sent there.
 * The line counts are also left in shared variables.
 */
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UAmbienteImpressao.h"
#include "reporting/textprint/UDadosImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/URelatorpDAO.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBD.h"
#include "core/mensagens/UMessageUtil.h"

namespace {

// Accepts both "S" and "V" as on; other text, an empty one included, is off.
bool ligado(const QString& valor) { return valor == QLatin1String("S") || valor == QLatin1String("V"); }

void enviaCodigos(TPrintFast* motor, const QString& compressao, bool negrito, bool expandido, bool oitoLinhas)
{
  // Cancelling comes first so that modes left on by an earlier report do not mix with the new
  // ones; after the requested modes it would undo them.
  PCancelaAtributosImpressora(motor);
  const TCodigosControle& c = TPrintFast::ControlCodes();
  // At most one pitch is sent; an empty or unknown name keeps the printer's normal pitch.
  if (compressao == QLatin1String("pCompr20")) motor->SendControl(c[Pitch20On]);
  else if (compressao == QLatin1String("pCompr175")) motor->SendControl(c[CondensedOn]);
  else if (compressao == QLatin1String("pElite12")) motor->SendControl(c[EliteOn]);
  if (negrito) motor->SendControl(c[BoldOn]);
  if (expandido) motor->SendControl(c[ExpandedOn]);
  if (oitoLinhas) motor->SendControl(c[EightLpiOn]);
}

// Opens the document and sends the sequences; false after the warning.
bool abre(TPrintFast* motor, const QString& compressao, bool negrito, bool expandido, bool oitoLinhas)
{
  // BeginDoc() stands first so that it is tried with the preview too; there its failure is not an
  // error.
  if (motor->BeginDoc() || motor->GetPreview()) {
    enviaCodigos(motor, compressao, negrito, expandido, oitoLinhas);
    return true;
  }
  TMessageUtil::FAlerta(QStringLiteral("Não conseguiu acessar a impressora!"));
  return false;
}

void modelo(TPrintFast* motor, const QString& nome)
{
  TPrinterName m;
  // An empty or unknown name leaves the engine's current model in place.
  if (FModeloImpressoraPorNome(nome, m)) motor->PrinterName = m;
}

// Opens RELATORP for this computer, else for the default row; records the key that applies.
bool abreRelatorP(TPrintFast* motor, TConsulta* relatorP, const QString& modulo, const QString& chave)
{
  PPreparaParametrosRelatorP(modulo, chave, TAmbienteImpressao::nomeComputador(), relatorP);
  relatorP->Open();
  if (relatorP->IsEmpty()) {
    // Only ConfigLocal changes for the second attempt; module and key stay as prepared.
    FParametroRelatorP(QStringLiteral("ConfigLocal"), relatorP).setAsString(QString::fromLatin1(TRelatorpDAO::kPadrao));
    relatorP->Open();
  }
  if (relatorP->IsEmpty()) {
    motor->ChaveRelatorio = {modulo, chave, QString::fromLatin1(TRelatorpDAO::kPadrao)};
    return false;
  }
  // Read back from the parameters, so the key shows which attempt found the row: the computer's
  // name or kPadrao.
  motor->ChaveRelatorio = {FParametroRelatorP(QStringLiteral("Sistema"), relatorP).AsString(),
                           FParametroRelatorP(QStringLiteral("OpcaoMenu"), relatorP).AsString(),
                           FParametroRelatorP(QStringLiteral("ConfigLocal"), relatorP).AsString()};
  return true;
}

// Empty or non-numeric text counts as 0.
int numero(const QString& s) { return s.trimmed().toInt(); }

} // namespace

TParametro& FParametroRelatorP(const QString& nome, TConsulta* relatorP)
{
  // A null query, one without a connection and a missing parameter all end in the same error.
  TParametro* p = (relatorP && relatorP->conexao()) ? relatorP->Params().FindParam(nome) : nullptr;
  if (!p) throw EErro(QStringLiteral("RelatorP pertence a um tipo não suportado."));
  return *p;
}

QString FChaveImpressora(TConexaoBanco* conexao, const QString& chave)
{
  // The column is tested first because selecting it from a database that lacks it would fail.
  if (!conexao || !TFuncoesBD::FExisteCampo(conexao, QStringLiteral("PARACAD"), QStringLiteral("CONFIGIMPRESSORAPORFILIAL")))
    return chave;
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("Select ConfigImpressoraPorFilial From ParaCad"));
  q.Open();
  // With branch code "01" the key "RELVENDA" becomes "01RELVENDA", so each branch has its own
  // rows.
  if (!q.IsEmpty() && q.Fields(0).AsString().trimmed() == QLatin1String("S"))
    return TAmbienteImpressao::codEmpresaLogada() + chave;
  return chave;
}

void PPreparaParametrosRelatorP(const QString& modulo, const QString& chave, const QString& computador,
                                TConsulta* relatorP)
{
  // A null query passes this line and is reported by the first parameter lookup. All three
  // parameters are fetched before one is set, so a missing one leaves the others unchanged.
  if (relatorP) relatorP->Close();
  TParametro& sistema = FParametroRelatorP(QStringLiteral("Sistema"), relatorP);
  TParametro& opcao = FParametroRelatorP(QStringLiteral("OpcaoMenu"), relatorP);
  TParametro& local = FParametroRelatorP(QStringLiteral("ConfigLocal"), relatorP);
  sistema.setAsString(modulo);
  opcao.setAsString(FChaveImpressora(relatorP->conexao(), chave));
  local.setAsString(computador);
}

bool FUsaPreviewFastReport(TConsulta* dados)
{
  if (!dados || !dados->conexao()) return false;
  if (!TFuncoesBD::FExisteCampo(dados->conexao(), QStringLiteral("PARAFAT"), QStringLiteral("USARPREVIEWFASTREPORT")))
    return false;
  TConsulta q(dados->conexao());
  q.setSQL(QStringLiteral("Select ParaFat.UsarPreviewFastReport From ParaFat"));
  q.Open();
  // Only the first row of the table decides.
  return !q.IsEmpty() && q.Fields(0).AsString().trimmed() == QLatin1String("S");
}

void PCancelaAtributosImpressora(TPrintFast* motor)
{
  const TCodigosControle& c = TPrintFast::ControlCodes();
  // Sends all six, whether or not the mode is on, since nothing here records the printer's state.
  for (TCodigoControle codigo : {CondensedOff, Pitch20Off, EliteOff, BoldOff, ExpandedOff, EightLpiOff})
    motor->SendControl(c[size_t(codigo)]);
}

// Expects an engine whose document is not yet open. On true the output is open, or the destination
// is the preview, and the codes have been sent.
bool FConfiguraImpressao(TPrintFast* motor, const QString& chaveJanela, TConsulta* relatorP, TConsulta* rlPadrao,
                         int contagem, const QString& nomeRelatorio)
{
  if (!relatorP) relatorP = TDadosImpressao::RelatorP();
  if (!rlPadrao) rlPadrao = TDadosImpressao::RlPadrao();

  // The report MARKUPANA gives up this preview above 20000 records: a count of 20000 still uses
  // it, 20001 does not.
  motor->UtilizarFastReport =
    FUsaPreviewFastReport(relatorP) && !(nomeRelatorio == QLatin1String("MARKUPANA") && contagem > 20000);
  motor->SetPageRange(PaginasImpressao);
  motor->SetAllPages(TodasPaginasImpressao);
  motor->SetOutputFile(ArquivoImpressao);
  motor->SetReprint(ImprimeArquivoSalvo);
  const QString chave = chaveJanela.left(8);
  const QString modulo = TAmbienteImpressao::codigoModulo();
  // Reset for each report; only landscape raises it again.
  motor->MargemSuperior = 0;

  std::array<QString, 11>& v = VetorConfigImpressao;
  // The form length in slot 0 tells whether the settings window left one-time settings.
  if (!v[0].isEmpty()) {
    // One-time settings of the settings window.
    motor->QtLines = numero(v[0]) - numero(v[1]) - numero(v[2]);
    motor->LinesHeader = numero(v[1]);
    motor->LinesFooter = numero(v[2]);
    motor->PrinterPort = v[3];
    LinhasCabecalhoImpressao = numero(v[1]);
    LinhasRodapeImpressao = numero(v[2]);
    modelo(motor, v[8]);
    motor->Windows.PrintForWindows = v[9] == QLatin1String("True");
    motor->Paisagem = v[10] == QLatin1String("True");
    if (motor->Paisagem) motor->MargemSuperior = 1.0;
    // Outside Windows printing a page holds at most 64 body lines: 72 with margins 2 and 2 leaves
    // 68, cut to 64. PrintForWindows must be set before this test.
    if (!motor->Windows.PrintForWindows) motor->QtLines = std::min(motor->QtLines, 64);
    QtLinhasConfiguradasImpressao = motor->QtLines;
    if (!abre(motor, v[4], v[5] == QLatin1String("True"), v[6] == QLatin1String("True"), v[7] == QLatin1String("True")))
      return false;
    // Cleared only after the output opened, so a failed attempt keeps the settings for the next
    // one. Slots 9 and 10 are not cleared here; the RLPADRAO path below reads slot 9.
    for (int i = 0; i <= 8; ++i) v[size_t(i)].clear();
    // Called to open the query and record ChaveRelatorio. The result does not matter, as the
    // settings are already applied.
    abreRelatorP(motor, relatorP, modulo, chave);
    return true;
  }

  if (!abreRelatorP(motor, relatorP, modulo, chave)) {
    // No RELATORP row: the standard settings of the report, else the first ones.
    TConfigRelatorio l;
    rlPadrao->Open();
    bool achou = false;
    // Compares with the plain key, without the branch code used for RELATORP.
    for (rlPadrao->First(); !rlPadrao->Eof(); rlPadrao->Next()) {
      l = TRelatorpDAO::FLeLinha(*rlPadrao);
      if (l.Sistema == modulo && l.OpcaoMenu == chave) {
        achou = true;
        break;
      }
    }
    if (!achou) {
      // The search ended past the last row, so it must go back to reach the first one. An empty
      // table gives a default-constructed configuration.
      rlPadrao->First();
      l = rlPadrao->IsEmpty() ? TConfigRelatorio() : TRelatorpDAO::FLeLinha(*rlPadrao);
    }
    motor->QtLines = l.TamanhoForm - l.LinhasCabecalho - l.LinhasRodape;
    motor->LinesHeader = l.LinhasCabecalho;
    motor->LinesFooter = l.LinhasRodape;
    motor->PrinterPort = l.Porta;
    // Windows printing comes from the vector here, not from the RLPADRAO row.
    motor->Windows.PrintForWindows = v[9] == QLatin1String("True");
    if (!motor->Windows.PrintForWindows) motor->QtLines = std::min(motor->QtLines, 64);
    QtLinhasConfiguradasImpressao = motor->QtLines;
    modelo(motor, l.Impressora);
    LinhasCabecalhoImpressao = l.LinhasCabecalho;
    LinhasRodapeImpressao = l.LinhasRodape;
    return abre(motor, l.Compressao, l.Negrito == QLatin1String("V"), l.Expandido == QLatin1String("V"),
                l.XL_P == QLatin1String("V"));
  }

  const TConfigRelatorio l = TRelatorpDAO::FLeLinha(*relatorP);
  motor->QtLines = l.TamanhoForm - l.LinhasCabecalho - l.LinhasRodape;
  motor->LinesHeader = l.LinhasCabecalho;
  motor->LinesFooter = l.LinhasRodape;
  motor->PrinterPort = l.Porta;
  // Both start as false because the row below only switches them on; values from an earlier report
  // would otherwise remain.
  motor->Windows.PrintForWindows = false;
  motor->Paisagem = false;
  if (ligado(l.EstiloWindows)) {
    motor->Windows.PrintForWindows = true;
    TPrintFast::setWindowsStyleFlag(true);
  }
  if (ligado(l.Paisagem)) {
    motor->Paisagem = true;
    motor->MargemSuperior = 1.0;
  }
  if (!motor->Windows.PrintForWindows) motor->QtLines = std::min(motor->QtLines, 64);
  QtLinhasConfiguradasImpressao = motor->QtLines;
  modelo(motor, l.Impressora);
  // Font, zoom and style are set from the row on this path only; the other two leave the engine's
  // values alone.
  motor->TamFonteWin = l.TamFonteWin;
  motor->Zoom = l.Zoom;
  motor->NomeFonte = l.NomeFonte;
  motor->EstiloFonte = FEstiloFonteTexto(l.EstiloFonte);
  LinhasCabecalhoImpressao = l.LinhasCabecalho;
  LinhasRodapeImpressao = l.LinhasRodape;
  return abre(motor, l.Compressao, l.Negrito == QLatin1String("V"), l.Expandido == QLatin1String("V"),
              l.XL_P == QLatin1String("V"));
}
