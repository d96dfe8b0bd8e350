/*
 * Prepares the paid payables report for Excel: copies the counted rows of the open query into
 * memory and sets up the generator's labels, hidden columns and title lines. The copy applies the
 * row rules of TConsultaRelatPagos, so signs and omitted rows agree with other readers of those
 * rules. FCopiaDados and PConfigura do not call each other; they meet only in the column names,
 * which must match those of FColunas.
 */
#include "payables/queries/UExportaRelatPagos.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UDadosMemoria.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "reporting/textprint/UClassGeraRelatorioExcel.h"
#include <QDateTime>

namespace {

// campo and mascara are read as Latin-1 and rotulo as UTF-8, so accents belong in rotulo alone.
struct TRiRotulo {
  const char* campo;
  const char* mascara;
  const char* rotulo;
};

// Label and mask of each column ("" none).
const TRiRotulo kRiRotulos[] = {
  {"DT_MOVIMENTO", "", "Liquidação"},     {"NUMDOCPGTO", "", "Docto. pg."},
  {"VALORMOV", "$", "Valor pago"},        {"CONTAPGTO", "", "Conta"},
  {"CODFORMAPGTO", "", "Cód. forma pgto."}, {"ESTORNADO", "", "Estornado"},
  {"CODBANCOPGTO", "", "Cód. banco"},     {"CODAGENPGTO", "", "Agência"},
  {"OBSERVACAO", "", "Observação"},       {"CODEMPRESA", "", "Emp."},
  {"CODDOCTO", "", "Documento"},          {"CODFORNEC", "", "Cód. fornec."},
  {"DT_EMISSAO", "", "Emissão"},          {"DT_VENCIMENTO", "", "Vencimento"},
  {"TIPODOCTO", "", "TD"},                {"CODMOEDA", "", "Código da moeda"},
  {"CONTACXA", "00\\.00\\.000", "Conta caixa"}, {"DESCRICAO", "", "Descrição"},
  {"HISTORICO", "", "Histórico"},         {"JUROSMULTA", "$", "Juros"},
  {"NOME", "", "Fornecedor"},             {"CODTIPO", "", "Tipo do fornecedor"},
  {"DESCFORMA", "", "Forma pgto."},       {"NOMEBANCO", "", "Banco"},
  {"TIPO", "", "Tipo do relatório"},
};

// The type follows from the column name, and a name not covered becomes text. Codes and document
// numbers thus keep their leading zeros; a new numeric column has to be added here to be exported
// as a number.
TTipoCampo riTipo(const QString& nome)
{
  if (nome == u"DIA" || nome == u"MES" || nome == u"ANO") return TTipoCampo::ftInteger;
  if (nome.startsWith(u"DT_")) return TTipoCampo::ftDateTime;
  if (nome == u"VALORMOV" || nome == u"JUROSMULTA") return TTipoCampo::ftFloat;
  return TTipoCampo::ftString;
}

} // namespace

// Reads the query from its first row to its end and leaves it there. The caller owns the copy
// returned, which has all the columns but no rows when none counts.
std::unique_ptr<TDadosMemoria> TExportaRelatPagos::FCopiaDados(TConsulta& q, const TFiltroRelatPagos& f,
                                                               const std::function<void()>& aoPasso)
{
  auto d = std::make_unique<TDadosMemoria>();
  const QStringList& colunas = TConsultaRelatPagos::FColunas();
  for (const QString& c : colunas) d->adicionaCampo(c, riTipo(c));
  for (q.First(); !q.Eof(); q.Next()) {
    if (TConsultaRelatPagos::FLinhaConta(q, f)) {
      QVariantMap valores;
      for (const QString& c : colunas) {
        const TCampo& campo = q.FieldByName(c);
        // A null field is left out of the row's values instead of being stored as 0 or empty text.
        if (campo.IsNull()) continue;
        switch (riTipo(c)) {
        case TTipoCampo::ftInteger: valores.insert(c, campo.AsInteger()); break;
        case TTipoCampo::ftDateTime: valores.insert(c, campo.AsDateTime()); break;
        // The two amounts are skipped here because they are set below with the sign of the
        // movement: a reversal of 50 enters as -50.
        case TTipoCampo::ftFloat: break;
        default: valores.insert(c, campo.AsString().trimmed()); break;
        }
      }
      valores.insert(QStringLiteral("VALORMOV"), TConsultaRelatPagos::FValor(q));
      valores.insert(QStringLiteral("JUROSMULTA"), TConsultaRelatPagos::FJuros(q));
      d->adiciona(valores);
    }
    // Called for every row read, counted or not, so progress follows the query's rows and not the
    // copy's.
    if (aoPasso) aoPasso();
  }
  return d;
}

// Nine columns are hidden in every layout, so an analytic export with all options on shows 21 of
// the 30. DIA, MES, ANO, TIPOMOV and NOMEAGEN have no label in kRiRotulos and must stay in this
// fixed list. The layout then adds its own columns to those the options switch off.
QStringList TExportaRelatPagos::FCamposOcultos(const TOpcoesImpressaoRelatPagos& o)
{
  QStringList r = {"DIA", "MES", "ANO", "ESTORNADO", "TIPO", "TIPOMOV", "NOMEAGEN", "CODMOEDA", "CODTIPO"};
  const bool sint = o.Tipo == TOpcoesImpressaoRelatPagos::kSintetico;
  const bool resu = o.Tipo == TOpcoesImpressaoRelatPagos::kResumido;
  if (!o.Historicos) r << "HISTORICO";
  if (!o.Observacoes && !sint) r << "OBSERVACAO";
  if (!o.ContasCaixa && !resu) r << "CONTACXA" << "DESCRICAO";
  if (sint)
    r << "NUMDOCPGTO" << "CONTAPGTO" << "CODFORMAPGTO" << "CODBANCOPGTO" << "CODAGENPGTO" << "DT_EMISSAO"
      << "DT_MOVIMENTO" << "JUROSMULTA" << "DESCFORMA" << "NOMEBANCO";
  if (resu) r << "NUMDOCPGTO" << "CODFORMAPGTO" << "DT_EMISSAO" << "DT_VENCIMENTO" << "JUROSMULTA" << "DESCFORMA";
  return r;
}

// Any type other than the two named gets the analytic title.
QString TExportaRelatPagos::FTitulo(int tipo)
{
  switch (tipo) {
  case TOpcoesImpressaoRelatPagos::kSintetico: return QStringLiteral("Relatório de Contas Pagas Sintético");
  case TOpcoesImpressaoRelatPagos::kResumido: return QStringLiteral("Relatório de Contas Pagas Resumido");
  default: return QStringLiteral("Relatório de Contas Pagas Analítico");
  }
}

// Index 0 is used for both the hidden columns and the labels, so they apply to the same data set.
// Every label is defined, even for columns this layout hides.
void TExportaRelatPagos::PConfigura(TClassGeraRelatorioExcel& excel, const TOpcoesImpressaoRelatPagos& o)
{
  excel.NomeRelatorio = FTitulo(o.Tipo);
  excel.CamposOcultos[0] = FCamposOcultos(o);
  for (const TRiRotulo& r : kRiRotulos)
    excel.PDefineCampo(0, QLatin1String(r.campo), QString::fromUtf8(r.rotulo), QString::fromLatin1(r.mascara));
  // Emptied first, so configuring the same generator twice does not repeat the title lines.
  excel.Titulos.clear();
  excel.Titulos << FTitulo(o.Tipo);
  if (!o.DescCentroCusto.isEmpty()) excel.Titulos << QStringLiteral("Centro Custo: ") + o.DescCentroCusto;
  // Branch, system and user come from the program's globals and the time from the clock, all as
  // they are at this call.
  excel.Titulos << NomeFilialAtual
                << QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) + QStringLiteral(" / ") +
                     TituloSistema
                << QStringLiteral("Usuário: ") + UsuarioAtual;
}
