#include "schema/steps/UPassosBanco1504.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/sessao/USessao.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/UCatalogoBanco.h"
#include "schema/UEstadosGuardados.h"
#include "schema/UGenPDV.h"
#include "schema/steps/UApoioPassos17.h"
#include "schema/steps/UClienteContatos.h"
#include "schema/steps/UColunasPasso.h"
#include "schema/steps/UListaAnterior.h"
#include "schema/steps/UParametrosNFe.h"
#include <QHash>
#include <QSet>
#include <array>
#include <functional>

namespace {

const QString kTitulo1504 = QStringLiteral("pAtualizaScript1504/");
const QString kTitulo1507 = QStringLiteral("pAtualizaScript1507/");

// ---------------------------------------------------------------- helpers

bool b15_tabela(TUtilsAtualizaBD& m, const QString& tabela) { return m.FVerificaExiste({}, tabela, tvTabela); }

// The key of a table the step makes: a table that has one already (the
// data dictionary's, on a database made from it) keeps it.
void b15_chave(TUtilsAtualizaBD& m, const QString& tabela, const QString& nome, const QString& campos)
{
  if (FCamposChavePrimaria(m, tabela).isEmpty()) PGaranteChave(m, tabela, nome, campos);
}

// The table's key moved to these columns: the current key, whatever its
// name, is dropped and the new one made; a key on the same columns stays.
void b15_rechaveia(TUtilsAtualizaBD& m, const QString& tabela, const QString& nome, const QString& campos)
{
  PRechaveia(m, tabela, nome, campos);
}

// The width in characters of a text column (0: not a text column).
int b15_largura(TUtilsAtualizaBD& m, const QString& tabela, const QString& campo)
{
  TConsulta q(m.conexao());
  q.setSQL(QStringLiteral("SELECT F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_TYPE FROM RDB$RELATION_FIELDS RF "
                          "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                          "WHERE RF.RDB$RELATION_NAME = :TABELA AND RF.RDB$FIELD_NAME = :CAMPO"));
  q.ParamByName("TABELA").setAsString(tabela.toUpper());
  q.ParamByName("CAMPO").setAsString(campo.toUpper());
  q.Open();
  if (q.IsEmpty()) return 0;
  const int tipo = q.Fields(1).AsInteger();
  return (tipo == 14 || tipo == 37) ? q.Fields(0).AsInteger() : 0;
}

// A row of a code table, inserted only when its code (the first column) is
// missing: a row already there keeps what it holds. Every value is bound;
// a text wider than its column is cut to the column's width. A failure is
// rolled back and reported under the title; the caller goes on.
bool b15_insereSeFaltar(TUtilsAtualizaBD& m, const QString& tabela, const QStringList& colunas,
                        const QStringList& valores, const QString& titulo)
{
  try {
    m.PIniciaTransacao(1);
    TConsulta e(m.conexao());
    e.setSQL("SELECT FIRST 1 1 FROM " + tabela + " WHERE " + colunas[0] + " = :P0");
    e.ParamByName("P0").setAsString(valores[0]);
    e.Open();
    if (!e.IsEmpty()) {
      m.PConfirmaTransacao(1);
      return false;
    }
    QStringList marcadores;
    for (int i = 0; i < colunas.size(); ++i) marcadores << ":P" + QString::number(i);
    TConsulta q(m.conexao());
    q.setSQL("INSERT INTO " + tabela + " (" + colunas.join(", ") + ") VALUES (" + marcadores.join(", ") + ")");
    for (int i = 0; i < colunas.size(); ++i) {
      const int largura = b15_largura(m, tabela, colunas[i]);
      q.ParamByName("P" + QString::number(i)).setAsString(largura > 0 ? valores[i].left(largura) : valores[i]);
    }
    q.ExecSQL();
    m.PConfirmaTransacao(1);
    return true;
  } catch (const EErro& ex) {
    try { m.PCancelaTransacao(1); } catch (const EErro&) {}
    m.PReportaErro(titulo, "Exceção: " + ex.mensagem());
    return false;
  }
}

// One statement with bound values in the step's transaction; reported under
// the title and raised on failure.
void b15_executa(TUtilsAtualizaBD& m, const QString& sql, const QList<std::pair<QString, QString>>& parametros,
                 const QString& titulo)
{
  try {
    m.PIniciaTransacao(1);
    TConsulta q(m.conexao());
    q.setSQL(sql);
    for (const auto& p : parametros) q.ParamByName(p.first).setAsString(p.second);
    q.ExecSQL();
    m.PConfirmaTransacao(1);
  } catch (const EErro& e) {
    try { m.PCancelaTransacao(1); } catch (const EErro&) {}
    m.PReportaErro(titulo, "Exceção: " + e.mensagem());
    throw;
  }
}

QStringList b15_linhas(TUtilsAtualizaBD& m, const QString& sql)
{
  TConsulta q(m.conexao());
  q.setSQL(sql);
  q.Open();
  QStringList r;
  for (q.First(); !q.Eof(); q.Next()) r << q.Fields(0).AsString().trimmed();
  return r;
}

// ------------------------------------------------------------- SPED rows

using TLinhaCodigo1504 = std::array<const char*, 2>;

const TLinhaCodigo1504 kAguaConsumo[] = {
  {"00", "Documentos de consumo residencial até R$ 50,00"},
  {"01", "Documentos de consumo residencial de R$ 50,01 a R$ 100,00"},
  {"02", "Documentos de consumo residencial de R$ 100,01 a R$ 200,00"},
  {"03", "Documentos de consumo residencial de R$ 200,01 a R$ 300,00"},
  {"04", "Documentos de consumo residencial de R$ 300,01 a R$ 400,00"},
  {"05", "Documentos de consumo residencial de R$ 400,01 a R$ 500,00"},
  {"06", "Documentos de consumo residencial de R$ 500,01 a R$ 1000,00"},
  {"07", "Documentos de consumo residencial acima de R$ 1.000,01"},
  {"20", "Documentos de consumo comercial/industrial até R$ 50,00"},
  {"21", "Documentos de consumo comercial/industrial de R$ 50,01 a R$ 100,00"},
  {"22", "Documentos de consumo comercial/industrial de R$ 100,01 a R$ 200,00"},
  {"23", "Documentos de consumo comercial/industrial de R$ 200,01 a R$ 300,00"},
  {"24", "Documentos de consumo comercial/industrial de R$ 300,01 a R$ 400,00"},
  {"25", "Documentos de consumo comercial/industrial de R$ 400,01 a R$ 500,00"},
  {"26", "Documentos de consumo comercial/industrial de R$ 500,01 a R$ 1.000,00"},
  {"27", "Documento fiscal de consumo comercial/industrial acima de R$ 1.000,01"},
  {"80", "Documentos de consumo de órgão público"},
  {"90", "Documentos de outros tipos de consumo até R$ 50,00"},
  {"91", "Documentos de outros tipos de consumo de R$ 50,01 a R$ 100,00"},
  {"92", "Documentos de outros tipos de consumo de R$ 100,01 a R$ 200,00"},
  {"93", "Documentos de outros tipos de consumo de R$ 200,01 a R$ 300,00"},
  {"94", "Documentos de outros tipos de consumo de R$ 300,01 a R$ 400,00"},
  {"95", "Documentos de outros tipos de consumo de R$ 400,01 a R$ 500,00"},
  {"96", "Documentos de outros tipos de consumo de R$ 500,01 a R$ 1.000,00"},
  {"97", "Documentos de outros tipos de consumo acima de R$ 1.000,01"},
  {"99", "Documento fiscal emitido"},
};

const TLinhaCodigo1504 kComunicAssinante[] = {
  {"1", "Comercial/Industrial"}, {"2", "Poder Público"}, {"3", "Residencial/Pessoa física"},
  {"4", "Público"},              {"5", "Semi-Público"}, {"6", "Outros"},
};

const TLinhaCodigo1504 kEnergiaConsumo[] = {
  {"01", "Comercial"},     {"02", "Consumo Próprio"}, {"03", "Iluminação Pública"}, {"04", "Industrial"},
  {"05", "Poder Público"}, {"06", "Residencial"},     {"07", "Rural"},              {"08", "Serviço Público"},
};

const TLinhaCodigo1504 kEnergiaTensao[] = {
  {"01", "A1 - Alta Tensão (230kV ou mais)"},
  {"02", "A2 - Alta Tensão (88 a 138kV)"},
  {"03", "A3 - Alta Tensão (69kV)"},
  {"04", "A3a - Alta Tensão (30kV a 44kV)"},
  {"05", "A4 - Alta Tensão (2,3kV a 25kV)"},
  {"06", "AS - Alta Tensão Subterrâneo 06"},
  {"07", "B1 - Residencial 07"},
  {"08", "B1 - Residencial Baixa Renda 08"},
  {"09", "B2 - Rural 09"},
  {"10", "B2 - Cooperativa de Eletrificação Rural"},
  {"11", "B2 - Serviço Público de Irrigação"},
  {"12", "B3 - Demais Classes"},
  {"13", "B4a - Iluminação Pública - rede de distribuição"},
  {"14", "B4b - Iluminação Pública - bulbo de lâmpada"},
};

const TLinhaCodigo1504 kEnergiaLigacao[] = {{"1", "Monofásico"}, {"2", "Bifásico"}, {"3", "Trifásico"}};

const TLinhaCodigo1504 kModelosNf[] = {
  {"01", "Nota Fiscal"},
  {"1B", "Nota Fiscal Avulsa"},
  {"02", "Nota Fiscal de Venda a Consumidor"},
  {"2D", "Cupom Fiscal emitido por ECF"},
  {"2E", "Bilhete de Passagem emitido por ECF"},
  {"04", "Nota Fiscal de Produtor"},
  {"06", "Nota Fiscal/Conta de Energia Elétrica"},
  {"07", "Nota Fiscal de Serviço de Transporte"},
  {"08", "Conhecimento de Transporte Rodoviário de Cargas"},
  {"8B", "Conhecimento de Transporte de Cargas Avulso"},
  {"09", "Conhecimento de Transporte Aquaviário de Cargas"},
  {"10", "Conhecimento Aéreo"},
  {"11", "Conhecimento de Transporte Ferroviário de Cargas"},
  {"13", "Bilhete de Passagem Rodoviário"},
  {"14", "Bilhete de Passagem Aquaviário"},
  {"15", "Bilhete de Passagem e Nota de Bagagem"},
  {"17", "Despacho de Transporte"},
  {"16", "Bilhete de Passagem Ferroviário"},
  {"18", "Resumo de Movimento Diário"},
  {"20", "Ordem de Coleta de Cargas"},
  {"21", "Nota Fiscal de Serviço de Comunicação"},
  {"22", "Nota Fiscal de Serviço de Telecomunicação"},
  {"23", "GNRE"},
  {"24", "Autorização de Carregamento e Transporte"},
  {"25", "Manifesto de Carga"},
  {"26", "Conhecimento de Transporte Multimodal de Cargas"},
  {"27", "Nota Fiscal/Conta de Fornecimento de Água Canalizada"},
  {"28", "Nota Fiscal/Conta de Fornecimento de Gás Canalizado"},
  {"29", "Manifesto de Vôo"},
  {"30", "Bilhete/Recibo do Passageiro"},
  {"55", "Nota Fiscal Eletrônica"},
};

template <std::size_t N>
void b15_populaCodigos(TUtilsAtualizaBD& m, const QString& tabela, const char* colunaCodigo, const char* rotina,
                       const TLinhaCodigo1504 (&linhas)[N])
{
  const QStringList colunas = {QString::fromLatin1(colunaCodigo), QStringLiteral("DESCRICAO")};
  for (const TLinhaCodigo1504& l : linhas)
    b15_insereSeFaltar(m, tabela, colunas, {QString::fromUtf8(l[0]), QString::fromUtf8(l[1])},
                       kTitulo1504 + QString::fromLatin1(rotina) + " TAB: " + tabela);
}

// ---------------------------------------------------------- stock kinds

using TLinhaTipoMov = std::array<const char*, 3>;

const TLinhaTipoMov kTiposMovimentacao[] = {
  {"01", "Entrada de NF", "Entrada"},
  {"02", "Entrada de Inventário", "Ent. Invent."},
  {"03", "Entrada de Caixa", "Ent. Caixa"},
  {"04", "Inicio de Estoque", "Inic. Est."},
  {"05", "Entrada por Entradas/Saídas", "Entradas"},
  {"06", "Entrada via docto próprio ou via devolução de venda", "Ent. própria"},
  {"07", "Entrada de permuta", "Permuta"},
  {"08", "Entrada de troca de orçamento importado", "Troca por Orçamento"},
  {"09", "Entrada via troca", "Ent. Troca"},
  {"10", "Início de estoque por Eliminação", "Início Est. por Eliminação"},
  {"11", "Entrada via Produção (Entrada de acabados do Materiais)", "Entrada Acabados"},
  {"12", "Entrada via transferência entre filiais", "Ent. Tranf. Estoque"},
  {"13", "Entrada via compra de usado", "Compra Usado"},
  {"14", "Devolução de Empréstimo", "Dev. Empr."},
  {"16", "Entrada de Hortifrutigranjeiros (Sistema de Sacolao)", "Ent. Hortifruti."},
  {"44", "Entrada p/ transf. local (Sistema Fretomar)", "Entr. p/ Transf. Local"},
  {"45", "Entrada Medição Fisica", "Ent. Medição Física"},
  {"51", "Saída de Produto (Digitação e Emissão de NF)", "Saída"},
  {"52", "Saída de Inventário", "Sd. Invent."},
  {"53", "Saída de Caixa", "Saída Caixa"},
  {"54", "Saída por Entradas/Saídas", "Saída"},
  {"55", "Saída do PDV", "Saída PDV"},
  {"56", "Saída do ECF", "Saída ECF"},
  {"58", "Saída de orçamento importado – Integração entre lojas ou pelo caixa de rec.", "Venda de Orçamento"},
  {"59", "Vendas Acumuladas no ECF", "Venda Acum. ECF"},
  {"60", "Saída dos materiais / Prod. Acabados (Via Entr. de Acabados com ou sem fórmula)",
   "Saída Mat./Prod. Acabados"},
  {"61", "Saída dos materiais via requisiçãode materiais", "Saída Material"},
  {"62", "Saída Sistema de Hotel", "Saída Hotel"},
  {"63", "Saída ref. a parcelas do fechamento de contrato de consignação(Sistema de Motos)",
   "Saída Cont. Consignação"},
  {"64", "Saída via tranf. entre filiais", "Saída Transf. Estoque"},
  {"65", "Saída de Ordens de Serviços (Os)", "Saída OS"},
  {"67", "Empréstimo de mercadoria", "Emprestimo"},
  {"69", "Saída via Venda de Papel (arte caixas)", "Venda de Papel"},
  {"93", "Saída Ref. Devolução de mercadorias armazenadas (Sistema Fretomar)", "Saída Dev. Merc. Armazenadas"},
  {"94", "Saída p/ tranf. local (Sistema Fretomar)", "Saída. p/ Transf. Local"},
  {"95", "Saída Medição Física", "Saída Medição Física"},
  {"96", "Saída por encerramento", "Saída Encerrante"},
  {"98", "Saída de crédito gerado a partir de reserva cancelada (Sistema de Hotel)", "Saída Crédito Reserva Canc."},
  {"97", "Saída de crédito usado pela hospedagem (Sistema de Hotel)", "Saída Crédito Hospedagem"},
};

// ------------------------------------------------------- 15.04 routines

void PATUALIZAFECHACXAC(TUtilsAtualizaBD& m)
{
  m.fbExcluiEstruturaConstraint(QStringLiteral("FK_FECHACXAI_FECHACXAC"), QStringLiteral("FECHACXAI"));
  PGaranteColunas(m, "FECHACXAC", {"CODTURNO VARCHAR2 NN =00"});
  PGaranteColunas(m, "FECHACXAI", {"CODTURNO VARCHAR2 NN =00"});
  // Step 14.12 may have made it without its default.
  PGarantePadrao(m, QStringLiteral("FECHACXAI"), QStringLiteral("CODTURNO"), QStringLiteral("00"));
  // A cash closing names its shift: the default goes from the header only.
  try {
    if (!b15_linhas(m, QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'FECHACXAC' "
                                      "AND RDB$FIELD_NAME = 'CODTURNO' AND RDB$DEFAULT_SOURCE IS NOT NULL"))
           .isEmpty()) {
      m.PIniciaTransacao(1);
      TConsulta q(m.conexao());
      q.setSQL(QStringLiteral("ALTER TABLE FECHACXAC ALTER CODTURNO DROP DEFAULT"));
      q.ExecSQL();
      m.PConfirmaTransacao(1);
    }
  } catch (const EErro& e) {
    try { m.PCancelaTransacao(1); } catch (const EErro&) {}
    m.PReportaErro(QStringLiteral("PATUALIZAFECHACXAC"), "Exceção: " + e.mensagem());
  }
  b15_rechaveia(m, QStringLiteral("FECHACXAC"), QStringLiteral("PK_FECHACXAC"),
                QStringLiteral("CODEMPRESA,DATAMOVIMENTO,USUARIO,CODTURNO"));
  b15_rechaveia(m, QStringLiteral("FECHACXAI"), QStringLiteral("PK_FECHACXAI"),
                QStringLiteral("CODEMPRESA,DATAMOVIMENTO,USUARIO,CODFORMA,CODPRAZO,CODAGENTE,CODTURNO"));
}

// One pre-sale generator per branch that imports orders, raised to the
// highest pre-sale order code when it is made now.
void PAtualizaGenPDVPorEmpresa1504(TUtilsAtualizaBD& m)
{
  const QString titulo = QStringLiteral("PAtualizaGenPDVPorEmpresa1504");
  if (!m.FVerificaExiste(QStringLiteral("IMPORTAPEDIDO"), QStringLiteral("PARAMECF"), tvCampo)) return;
  try {
    const QStringList filiais =
      b15_linhas(m, QStringLiteral("SELECT CODEMPRESA FROM PARAMECF WHERE IMPORTAPEDIDO = 'S' ORDER BY CODEMPRESA"));
    if (filiais.isEmpty()) return;
    TGenPDV gen(m.conexao());
    const qint64 ultimo = gen.UltimoCodPedido(QString(), false);
    for (const QString& filial : filiais) {
      try {
        const QString nome = "GENPDV" + filial;
        m.PIniciaTransacao(1);
        if (gen.CriaGenerator(nome)) {
          m.PConfirmaTransacao(1);
          m.PIniciaTransacao(1);
          gen.AtualizaGenerator(nome, ultimo, false);
        }
        m.PConfirmaTransacao(1);
      } catch (const EErro& e) {
        try { m.PCancelaTransacao(1); } catch (const EErro&) {}
        m.PReportaErro(titulo, "Erro ao gerar generator: " + e.mensagem());
      }
    }
  } catch (const EErro& e) {
    m.PReportaErro(titulo, "Erro ao gerar generator: " + e.mensagem());
  }
}

const char* const kQueryNotasServicos =
  "SELECT C.NUMNF, C.DT_EMISSAO, CL.NOME,\r\n"
  "  SUM(CASE WHEN P.TIPOPROD = 'S' THEN I.QUANTIDADE * I.PRECOUNIT - COALESCE(I.DESCRATEADO, 0) ELSE 0 END) "
  "AS TOTAL_SERVICOS,\r\n"
  "  SUM(CASE WHEN P.TIPOPROD = 'S' THEN 0 ELSE I.QUANTIDADE * I.PRECOUNIT - COALESCE(I.DESCRATEADO, 0) END) "
  "AS TOTAL_PRODUTO,\r\n"
  "  SUM(I.QUANTIDADE * I.PRECOUNIT - COALESCE(I.DESCRATEADO, 0)) AS TOTAL_GERAL,\r\n"
  "  C.VALORISSRETIDO AS ISS_RETIDO,\r\n"
  "  SUM(CASE WHEN P.TIPOPROD = 'S' THEN COALESCE(I.DESCONTOVLR, 0) ELSE 0 END) AS DESCONTO_SERVICO,\r\n"
  "  SUM(CASE WHEN P.TIPOPROD = 'S' THEN 0 ELSE COALESCE(I.DESCONTOVLR, 0) END) AS DESCONTO_PRODUTO\r\n"
  "FROM NFSAIDC C\r\n"
  "JOIN NFSAIDI I ON I.CODEMPRESA = C.CODEMPRESA AND I.NUMNF = C.NUMNF AND I.SERIE = C.SERIE\r\n"
  "JOIN PRODUTO P ON P.CODPROD = I.CODPROD\r\n"
  "JOIN CDOPERC O ON O.CODOPER = C.CODOPER\r\n"
  "LEFT JOIN CLIENTE CL ON CL.CODCLIENTE = C.CODCLIENTE\r\n"
  "WHERE C.CODEMPRESA = :PCodEmpresa AND C.DT_EMISSAO BETWEEN :PData1 AND :PData2\r\n"
  "  AND C.CANCELADO = 'N' AND O.TPOPERACAO < '5'\r\n"
  "GROUP BY C.NUMNF, C.DT_EMISSAO, CL.NOME, C.VALORISSRETIDO\r\n"
  "ORDER BY C.NUMNF";

void PAtualizaQueryNotasServicos(TUtilsAtualizaBD& m)
{
  if (TSessao::get()->getNomeEmpresa().left(6) != QLatin1String(kPrefixoEmpresaQueryServicos)) return;
  try {
    m.PIniciaTransacao(1);
    TConsulta q(m.conexao());
    q.setSQL(QStringLiteral("UPDATE GREL_QUERY SET QUERY = :QUERY WHERE CODQUERY = 6"));
    q.ParamByName("QUERY").setAsBlob(QByteArray(kQueryNotasServicos));
    q.ExecSQL();
    m.PConfirmaTransacao(1);
  } catch (const EErro& e) {
    try { m.PCancelaTransacao(1); } catch (const EErro&) {}
    m.PReportaErro(kTitulo1504 + "PAtualizaQueryNotasServicos TAB: GREL_QUERY", "Exceção: " + e.mensagem());
  }
}

bool FExisteTabelasTelefonia(TUtilsAtualizaBD& m)
{
  return !b15_linhas(m, QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE RDB$RELATION_NAME IN "
                                       "('CONTRATOSTELEFONIA', 'CONTESTACAO', 'CONTESTACAOITEM')"))
            .isEmpty();
}

bool FExisteTipoDocNF(TUtilsAtualizaBD& m)
{
  return !b15_linhas(m, QStringLiteral(" select tipodoc.tipodocto from tipodoc  where  tipodoc.tipodocto = 'NF'       "))
            .isEmpty();
}

void PPopulaStatusConferencia(TUtilsAtualizaBD& m)
{
  const QString tabela = QStringLiteral("STATUSCONFERENCIA");
  const QString titulo = kTitulo1504 + "PInsereStatusConferenciaOC TAB: " + tabela;
  b15_insereSeFaltar(m, tabela, {"CODIGO", "DESCRICAO"}, {"1", "Em Aberto"}, titulo);
  b15_insereSeFaltar(m, tabela, {"CODIGO", "DESCRICAO"}, {"2", "Finalizado"}, titulo);
}

void PExcluirFKCabReceitaStatus(TUtilsAtualizaBD& m)
{
  const QString fk = QStringLiteral("FK_CABRECECEITA_STATUSRECEITA");
  const QString tabela = QStringLiteral("CAB_RECEITAOFTALMOLOGICA");
  if (!b15_tabela(m, tabela) || !m.FVerificaExiste(fk, tabela, tvConstraint)) return;
  // Dropped in the step's transaction; a failure is reported once, here.
  try {
    m.PIniciaTransacao(1);
    TConsulta q(m.conexao());
    q.setSQL("Alter Table " + tabela + " Drop Constraint " + fk + " ");
    q.ExecSQL();
    m.PConfirmaTransacao(1);
    if (TCatalogoBanco* c = m.catalogoAtual()) c->constraintExcluida(fk);
  } catch (const EErro& e) {
    try { m.PCancelaTransacao(1); } catch (const EErro&) {}
    m.PReportaErro(QStringLiteral("PExcluirFKCabReceitaStatus"),
                   QStringLiteral("Erro ao excluir FK_CABRECECEITA_STATUSRECEITA : ") + e.mensagem());
  }
}

void PAlterarTabulaNFEmp(TUtilsAtualizaBD& m)
{
  if (!m.FVerificaExiste(QStringLiteral("TIPOAMBIENTE"), QStringLiteral("PARANFE"), tvCampo)) return;
  const QStringList filiais =
    b15_linhas(m, QStringLiteral("SELECT CODEMPRESA FROM PARANFE WHERE TIPOAMBIENTE IS NOT NULL"));
  if (filiais.isEmpty() || filiais.first().isEmpty()) return;
  const QString nome = QStringLiteral("GERA NOTA UNICA");
  if (b15_tabela(m, QStringLiteral("TABULANF")))
    b15_executa(m, QStringLiteral("UPDATE TABULANF SET SELECIONADO_IMPRESSO = 'S' WHERE UPPER(NOME) = :NOME"),
                {{"NOME", nome}}, kTitulo1504 + "PAlterarTabulaNFEmp TAB:TABULANF ");
  if (b15_tabela(m, QStringLiteral("TABULANFEMP")))
    for (const QString& filial : filiais)
      b15_executa(m,
                  QStringLiteral("UPDATE TABULANFEMP SET SELECIONADO_IMPRESSO = 'S' "
                                 "WHERE CODEMPRESA = :FILIAL AND UPPER(NOME) = :NOME"),
                  {{"FILIAL", filial}, {"NOME", nome}}, kTitulo1504 + "PAlterarTabulaNFEmp TAB:TABULANFEMP ");
}

// Columns of a table that another module's step makes: where the database
// does not have it, nothing is made up for it.
void b15_seHouver(TUtilsAtualizaBD& m, const char* tabela, std::initializer_list<const char*> colunas)
{
  if (b15_tabela(m, QString::fromLatin1(tabela))) PGaranteColunas(m, QString::fromLatin1(tabela), colunas);
}

// ------------------------------------------------------- 15.07 routines

const char* const kPrecoFilialBi0 = "BEGIN\r\n"
                                    "  NEW.DATA_ULT_REAJUSTE = CAST('TODAY' AS TIMESTAMP);\r\n"
                                    "  NEW.PRECO_ANTERIOR = 0;\r\n"
                                    "END";

const char* const kPrecoFilialBu0 = "BEGIN\r\n"
                                    "  IF (NEW.PRECO IS DISTINCT FROM OLD.PRECO) THEN\r\n"
                                    "  BEGIN\r\n"
                                    "    NEW.DATA_ULT_REAJUSTE = CAST('TODAY' AS TIMESTAMP);\r\n"
                                    "    NEW.PRECO_ANTERIOR = OLD.PRECO;\r\n"
                                    "  END\r\n"
                                    "END";

const char* const kTransfEstoqueBi0 =
  "DECLARE VARIABLE VNUMERA VARCHAR(1);\r\n"
  "BEGIN\r\n"
  "  IF (NEW.ID_TRANSF_ESTOQUE IS NULL OR NEW.ID_TRANSF_ESTOQUE < 0) THEN\r\n"
  "    NEW.ID_TRANSF_ESTOQUE = GEN_ID(GEN_ID_TRANSF_ESTOQUE, 1);\r\n"
  "  SELECT FIRST 1 NUMERARTRANSFAUTO FROM PARAFAT INTO :VNUMERA;\r\n"
  "  IF (VNUMERA = 'S') THEN\r\n"
  "    NEW.DOCUMENTO = CAST(NEW.ID_TRANSF_ESTOQUE AS VARCHAR(10));\r\n"
  "END";

const char* const kTransfEstoqueItensBi0 =
  "BEGIN\r\n"
  "  IF (NEW.ID_TRANSF_ESTOQUE_ITENS IS NULL OR NEW.ID_TRANSF_ESTOQUE_ITENS < 0) THEN\r\n"
  "    NEW.ID_TRANSF_ESTOQUE_ITENS = GEN_ID(GEN_ID_TRANSF_ESTOQUE_ITENS, 1);\r\n"
  "END";

bool FTrocouChaveClienteContatos(TUtilsAtualizaBD& m)
{
  try {
    return !FCamposChavePrimaria(m, QStringLiteral("CLIENTECONTATOS")).contains(QStringLiteral("CONTATO"));
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("FTrocouChaveClienteContatos"), "Exceção: " + e.mensagem());
    return false;
  }
}

void PNumeraClienteContatos(TUtilsAtualizaBD& m)
{
  try {
    m.PIniciaTransacao(1);
    TConsulta q(m.conexao());
    q.setParamCheck(false);
    q.setSQL(QStringLiteral(
      "EXECUTE BLOCK AS\r"
      "DECLARE VARIABLE K CHAR(8) CHARACTER SET OCTETS;\r"
      "DECLARE VARIABLE C VARCHAR(20);\r"
      "BEGIN\r"
      "  FOR SELECT RDB$DB_KEY, CODCLIENTE FROM CLIENTECONTATOS WHERE COALESCE(CODCLIENTECONTATOS, 0) < 1\r"
      "      ORDER BY TRIM(CODCLIENTE), TRIM(CONTATO) INTO :K, :C DO\r"
      "    UPDATE CLIENTECONTATOS SET CODCLIENTECONTATOS = (SELECT COALESCE(MAX(X.CODCLIENTECONTATOS), 0) + 1\r"
      "      FROM CLIENTECONTATOS X WHERE X.CODCLIENTE = :C) WHERE RDB$DB_KEY = :K;\r"
      "END"));
    q.ExecSQL();
    m.PConfirmaTransacao(1);
  } catch (const EErro& e) {
    try { m.PCancelaTransacao(1); } catch (const EErro&) {}
    m.PReportaErro(QString::fromUtf8("Desmarque a tabela ClienteContatos da integração (Offiline), ocorreram "
                                     "problemas ao Reprocessa-la"),
                   "Exceção: " + e.mensagem());
  }
}

// The offline-integration triggers of the contacts that the database has
// carry the new key: the customer and the contact's number.
void PAtualizaTriggersIntegracaoClienteContatos(TUtilsAtualizaBD& m)
{
  const struct {
    const char* nome;
    const char* evento;
    const char* acao;
    const char* registro;
  } gatilhos[] = {{"CLIENTECONTATOS_INC", "AFTER INSERT", "I", "NEW"},
                  {"CLIENTECONTATOS_ALT", "AFTER UPDATE", "A", "NEW"},
                  {"CLIENTECONTATOS_EXC", "AFTER DELETE", "E", "OLD"}};
  for (const auto& g : gatilhos) {
    const QString nome = QString::fromLatin1(g.nome);
    try {
      TConsulta existe(m.conexao());
      existe.setSQL(QStringLiteral("SELECT 1 FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = :NOME AND "
                                   "RDB$RELATION_NAME = 'CLIENTECONTATOS' AND RDB$FLAGS = 1"));
      existe.ParamByName(QStringLiteral("NOME")).setAsString(nome);
      existe.Open();
      if (existe.IsEmpty()) continue;
      existe.Close();
      const QString reg = QString::fromLatin1(g.registro);
      m.PIniciaTransacao(1);
      TConsulta q(m.conexao());
      q.setParamCheck(false);
      q.setSQL("ALTER TRIGGER " + nome + " " + QString::fromLatin1(g.evento) +
               " POSITION 0 AS\rBEGIN\r  EXECUTE PROCEDURE PGRAVA_MVINTEGGERAL('" + QString::fromLatin1(g.acao) +
               "', 'CLIENTECONTATOS', " + reg + ".CODCLIENTE, " + reg +
               ".CODCLIENTECONTATOS, '', '', '', '', '', '', '', '');\rEND");
      q.ExecSQL();
      m.PConfirmaTransacao(1);
    } catch (const EErro& e) {
      try { m.PCancelaTransacao(1); } catch (const EErro&) {}
      m.PReportaErro(nome, "Exceção: " + e.mensagem());
    }
  }
}

void PChaveClienteContatos(TUtilsAtualizaBD& m)
{
  const QString tabela = QStringLiteral("CLIENTECONTATOS");
  // That the key still held CONTATO is written down before the key moves
  // and forgotten after the one-time work: a run cut short in between does
  // that work at the next run.
  bool pendente = false;
  estados_atualizacao::FValorGuardado(m.conexao(), tabela, QStringLiteral("CONTATO"), &pendente);
  const bool trocou = !pendente && FTrocouChaveClienteContatos(m);
  if (!trocou) estados_atualizacao::PGuardaValor(m.conexao(), tabela, QStringLiteral("CONTATO"), QStringLiteral("S"));
  PGaranteColunas(m, tabela, {"CODCLIENTECONTATOS INTEIRO NN =0"});
  PAtualizaTriggersIntegracaoClienteContatos(m);
  PNumeraClienteContatos(m);
  // The key goes under its own name and comes back under it on the
  // customer and the contact's number.
  QString chave = FRetornaNomeDaPrimaryKey(m, tabela).trimmed();
  if (!chave.isEmpty()) {
    m.PExecutaSQL("ALTER TABLE CLIENTECONTATOS DROP CONSTRAINT " + chave,
                  "ERRO NO DROP DA CHAVE PRIMARIA DA TABELA CLIENTECONTATOS. " + chave, false);
    if (TCatalogoBanco* c = m.catalogoAtual()) c->constraintExcluida(chave);
  } else {
    chave = QStringLiteral("PK_CLIENTECONTATOS");
  }
  PGaranteChave(m, tabela, chave, QStringLiteral("CODCLIENTE,CODCLIENTECONTATOS"));
  m.PExecutaSQL(QStringLiteral("CREATE OR ALTER TRIGGER clientecontatos_bi0 FOR CLIENTECONTATOS ACTIVE BEFORE INSERT "
                               "POSITION 0 AS\r") + FCorpoClienteContatosBi0(),
                QStringLiteral(" Erro ao Criar Triiger clientecontatos_bi0"), false);
  if (TCatalogoBanco* c = m.catalogoAtual()) c->triggerCriado(QStringLiteral("CLIENTECONTATOS_BI0"), tabela);
  if (trocou) return;
  if (b15_tabela(m, QStringLiteral("MVINTEGGERAL")))
    m.PExecutaSQL(QStringLiteral("DELETE FROM MVINTEGGERAL WHERE LOWER(TABELA) = 'clientecontatos'"),
                  QString::fromUtf8("Problemas ao Excluir integração da tabela ClienteContatos"), false);
  m.PExecutaSQL(QStringLiteral(" update clientecontatos set clientecontatos.email = clientecontatos.email "),
                QString::fromUtf8("Problemas ao Atualizar integração da tabela ClienteContatos"), false);
  m.PReportaErro(QStringLiteral("Remarque a tabela CLIENTECONTATOS"),
                 QString::fromUtf8("Se ela fizer parte da integração Offiline"));
  estados_atualizacao::PEsqueceValor(m.conexao(), tabela, QStringLiteral("CONTATO"));
}

// ------------------------------------------------------- 15.10 routines

// The table's triggers are off while its key is rebuilt, and on again
// afterwards whatever happened in between.
void b15_semGatilhos(TUtilsAtualizaBD& m, const QString& tabela, const std::function<void()>& acao)
{
  m.PAtivaTriggers(tabela, false);
  try {
    acao();
  } catch (...) {
    try { m.PAtivaTriggers(tabela, true); } catch (const EErro&) {}
    throw;
  }
  m.PAtivaTriggers(tabela, true);
}

void PAtualizaTABETQ(TUtilsAtualizaBD& m)
{
  const QString tabela = QStringLiteral("TABETQ");
  const QString campos = QStringLiteral("ARQUIVO,POSICAO,MODELO");
  try {
    // The key not yet over the model goes first, whatever the database named it.
    if (!FMesmosCampos(FCamposChavePrimaria(m, tabela), campos.split(','))) {
      const QString atual = m.FNomeChavePrimaria(tabela).trimmed();
      if (!atual.isEmpty())
        m.PExecutaSQL("ALTER TABLE TABETQ DROP CONSTRAINT " + atual,
                      QStringLiteral("PAtualizaTABETQ   TAB: TABETQ   CAMP: Exclui PK"), false);
    }
    // Added open and filled: a required column without a default cannot be
    // added to a table that has rows. The key makes it required.
    if (!m.FVerificaExiste(QStringLiteral("MODELO"), tabela, tvCampo)) {
      m.PExecutaSQL(QStringLiteral("ALTER TABLE TABETQ ADD MODELO INTEIRO"),
                    QStringLiteral("PAtualizaTABETQ   TAB: TABETQ   CAMP: Cria campo MODELO"), false);
      m.PExecutaSQL(QStringLiteral("UPDATE TABETQ SET MODELO = 0"),
                    QStringLiteral("PAtualizaTABETQ   TAB: TABETQ   CAMP: Update campo MODELO"), false);
    }
    try {
      m.fbAtualizaEstruturaConstraint(QStringLiteral("PK"), QStringLiteral("PK_TABETQ"), campos, tabela, {}, {}, false);
    } catch (const EErro& e) {
      m.PReportaErro(QStringLiteral("PAtualizaTABETQ   TAB: TABETQ   CAMP: Cria PK"), "Exceção: " + e.mensagem());
      throw;
    }
    m.PExecutaSQL(QStringLiteral("UPDATE TABETQ SET MODELO = 1 WHERE ARQUIVO = '3'"),
                  QStringLiteral("PAtualizaTABETQ   TAB: TABETQ   CAMP: Atualiza MODELOS"), false);
  } catch (const EErro&) {
    // Reported under its title; the step goes on.
  }
}

void pExcluiUDFRound(TUtilsAtualizaBD& m)
{
  try {
    // Only an external function declared in the database: the engine's own
    // ROUND is not listed there.
    const QStringList declarada = b15_linhas(
      m, QStringLiteral("SELECT RDB$FUNCTION_NAME FROM RDB$FUNCTIONS WHERE UPPER(RDB$FUNCTION_NAME) = 'ROUND' "
                        "AND RDB$MODULE_NAME IS NOT NULL"));
    if (declarada.isEmpty()) return;
    m.PExecutaSQL(QStringLiteral("DROP EXTERNAL FUNCTION ROUND"),
                  QString::fromUtf8("pExcluiUDFRound   TAB: UDF´s   CAMP: Exclui UDF Round"), false);
  } catch (const EErro&) {
  }
}

} // namespace

// ----------------------------------------------------------- shared parts

void PCriaTabelasSped(TUtilsAtualizaBD& m)
{
  const struct {
    const char* tabela;
    const char* codigo;
    const char* descricao;
    const char* chave;
  } tabelas[] = {
    {"SPEDAGUACCONSUMO", "CODIGO VARCHAR2 NN", "DESCRICAO VARCHAR100", "PK_SPEDAGUACCONSUMO"},
    {"SPEDCOMUNITPASSINANTE", "CODIGO VARCHAR1 NN", "DESCRICAO VARCHAR100", "PK_SPEDCOMUNITPASSINANTE"},
    {"SPEDENERGIACCONSUMO", "CODIGO VARCHAR2 NN", "DESCRICAO VARCHAR100", "PK_SPEDENERGIACCONSUMO"},
    {"SPEDENERGIAGTENSAO", "CODIGO VARCHAR2 NN", "DESCRICAO VARCHAR100", "PK_SPEDENERGIAGTENSAO"},
    {"SPEDENERGIATPLIGACAO", "CODIGO VARCHAR1 NN", "DESCRICAO VARCHAR100", "PK_SPEDENERGIATPLIGACAO"},
    {"MODELOSNF", "MODELO VARCHAR2 NN", "DESCRICAO VARCHAR60", "PK_MODELOSNF"},
  };
  for (const auto& t : tabelas) {
    const QString tabela = QString::fromLatin1(t.tabela);
    PGaranteColunasNovas(m, tabela, {t.codigo, t.descricao});
    b15_chave(m, tabela, QString::fromLatin1(t.chave), QString::fromLatin1(t.codigo).section(' ', 0, 0));
  }
  b15_populaCodigos(m, QStringLiteral("SPEDAGUACCONSUMO"), "CODIGO", "PIncluiRegSped", kAguaConsumo);
  b15_populaCodigos(m, QStringLiteral("SPEDCOMUNITPASSINANTE"), "CODIGO", "PIncluiRegSped", kComunicAssinante);
  b15_populaCodigos(m, QStringLiteral("SPEDENERGIACCONSUMO"), "CODIGO", "PIncluiRegSped", kEnergiaConsumo);
  b15_populaCodigos(m, QStringLiteral("SPEDENERGIAGTENSAO"), "CODIGO", "PIncluiRegSped", kEnergiaTensao);
  b15_populaCodigos(m, QStringLiteral("SPEDENERGIATPLIGACAO"), "CODIGO", "PIncluiRegSped", kEnergiaLigacao);
  b15_populaCodigos(m, QStringLiteral("MODELOSNF"), "MODELO", "PIncluiModelosNf", kModelosNf);
}

// A movement kind is inserted when its code is missing; a failed insert
// ends the step (PExecutaSQL reports it under its title).
void PPopulaTipoMovimentacao(TUtilsAtualizaBD& m)
{
  for (const TLinhaTipoMov& l : kTiposMovimentacao) {
    const QString codigo = QString::fromUtf8(l[0]), descricao = QString::fromUtf8(l[1]);
    bool existe = false;
    try {
      TConsulta q(m.conexao());
      q.setSQL(QStringLiteral("SELECT CODIGO FROM TIPOMOVIMENTACAO WHERE CODIGO = :Codigo"));
      q.ParamByName(QStringLiteral("Codigo")).setAsString(codigo);
      q.Open();
      existe = !q.IsEmpty();
    } catch (const EErro& e) {
      m.PReportaErro(QString(), "Exceção: " + e.mensagem());
    }
    if (existe) continue;
    m.PExecutaSQL(" insert into TIPOMOVIMENTACAO(CODIGO, DESCRICAO, ABREVIATURA)  values (" +
                    TUtilsAtualizaBD::QuotedStr(codigo) + "," + TUtilsAtualizaBD::QuotedStr(descricao) + "," +
                    TUtilsAtualizaBD::QuotedStr(QString::fromUtf8(l[2])) + " ) ",
                  kTitulo1507 + "PIncluiTipoMovimentacao TAB: TipoMovimentacao DESC: " + descricao, false);
  }
}

void PCorrigeCampoPararec(TUtilsAtualizaBD& m)
{
  const QString tabela = QStringLiteral("PARAREC"), campo = QStringLiteral("JUROSVMDOLAR");
  const QString titulo = QStringLiteral("PCorrigeCampoPararec");
  const QString prefixo = QStringLiteral("Erro ao corrigir campo JurosVMDolar na PARAREC: ");
  try {
    // A run cut short after the text column went: the new one holds the
    // rates and takes its name.
    if (PRetomaColunaRefeita(m, tabela, campo, QStringLiteral("JUROSVMDOLAR_NOVO"))) {
      m.PExecutaSQL(QStringLiteral("ALTER TABLE PARAREC ALTER JUROSVMDOLAR SET DEFAULT '0'"), titulo, false);
      return;
    }
    if (!m.FVerificaExiste(campo, tabela, tvCampo)) {
      PGaranteColunas(m, tabela, {"JUROSVMDOLAR NUMERICO =0"});
      return;
    }
    if (m.FDominioCampo(tabela, campo).trimmed().toUpper() == QLatin1String("NUMERICO")) return;
    // The rates are kept: a column the engine can retype is retyped; a text
    // one is carried over value by value into a new column that takes its
    // name and place.
    if (PExecutaSemRelatar(m, QStringLiteral("ALTER TABLE PARAREC ALTER JUROSVMDOLAR TYPE NUMERICO"))) {
      m.PExecutaSQL(QStringLiteral("ALTER TABLE PARAREC ALTER JUROSVMDOLAR SET DEFAULT '0'"), titulo, false);
      return;
    }
    int posicao = 0;
    {
      TConsulta p(m.conexao());
      p.setSQL(QStringLiteral("SELECT RDB$FIELD_POSITION FROM RDB$RELATION_FIELDS "
                              "WHERE RDB$RELATION_NAME = 'PARAREC' AND RDB$FIELD_NAME = 'JUROSVMDOLAR'"));
      p.Open();
      posicao = p.Fields(0).AsInteger() + 1;
    }
    const QString novo = QStringLiteral("JUROSVMDOLAR_NOVO");
    if (!m.FVerificaExiste(novo, tabela, tvCampo))
      m.PExecutaSQL(QStringLiteral("ALTER TABLE PARAREC ADD JUROSVMDOLAR_NOVO NUMERICO"), titulo, false);
    // A rate that is not a number becomes 0.
    m.PExecutaSQL(QStringLiteral("EXECUTE BLOCK AS\r"
                                 "DECLARE VARIABLE K CHAR(8) CHARACTER SET OCTETS;\r"
                                 "DECLARE VARIABLE T VARCHAR(60);\r"
                                 "DECLARE VARIABLE V DOUBLE PRECISION;\r"
                                 "BEGIN\r"
                                 "  FOR SELECT RDB$DB_KEY, JUROSVMDOLAR FROM PARAREC INTO :K, :T DO\r"
                                 "  BEGIN\r"
                                 "    V = 0;\r"
                                 "    BEGIN\r"
                                 "      V = COALESCE(CAST(REPLACE(TRIM(T), ',', '.') AS DOUBLE PRECISION), 0);\r"
                                 "      WHEN ANY DO V = 0;\r"
                                 "    END\r"
                                 "    UPDATE PARAREC SET JUROSVMDOLAR_NOVO = :V WHERE RDB$DB_KEY = :K;\r"
                                 "  END\r"
                                 "END"),
                  titulo, false);
    m.PExcluiCampo(tabela, campo);
    m.PExecutaSQL(QStringLiteral("ALTER TABLE PARAREC ALTER JUROSVMDOLAR_NOVO TO JUROSVMDOLAR"), titulo, false);
    m.PExecutaSQL(QStringLiteral("ALTER TABLE PARAREC ALTER JUROSVMDOLAR POSITION ") + QString::number(posicao),
                  titulo, false);
    m.PExecutaSQL(QStringLiteral("ALTER TABLE PARAREC ALTER JUROSVMDOLAR SET DEFAULT '0'"), titulo, false);
  } catch (const EErro& e) {
    try { m.PCancelaTransacao(1); } catch (const EErro&) {}
    m.PReportaErro(titulo, prefixo + e.mensagem());
  }
}

// ------------------------------------------------------------------ steps

void pAtualizaScript1504(TAtualizaBaseDados& m, const QString&, bool)
{
  // 1. The NF-e portal's summary page; the serial numbers' sequence.
  const QByteArray caminho = "CAMINHOCONSULTANFE VARCHAR250 =https://" + FHostsServicosNFe().value("AN.P").toLatin1() +
                             "/PORTAL/FormularioDePesquisa.aspx?tipoconsulta=resumo";
  PGaranteColunas(m, "PARANFE", {caminho.constData()});
  PGaranteColunas(m, "CONTSER", {"SEQUENCIA INTEIRO =0"});
  // 2.
  PCriaTabelasSped(m);
  // 3-4.
  PGaranteColunas(m, "CADUSUA", {"TPVENDAAUTORIZADOSORC BLOB50"});
  m.PAtualizaVarCoRel(QStringLiteral("Produto"), QStringLiteral("CODNBM"), QStringLiteral("FRLESTPR"),
                      QStringLiteral("NBM"), 20, {}, false, {}, false);
  m.PAtualizaVarCoRel(QStringLiteral("Produto"), QStringLiteral("CODIGONCM"), QStringLiteral("FRLESTPR"),
                      QStringLiteral("NCM"), 20, {}, false, {}, false);
  // 5. A user's access to each module.
  PGaranteColunasNovas(m, "ACESSOMODULO",
                       {"USUARIO VARCHAR10 NN", "SISTEMAC VARCHAR3 NN", "TIPOACESSO INTEIRO NN =0"});
  b15_chave(m, QStringLiteral("ACESSOMODULO"), QStringLiteral("PK_ACESSOMODULO"), QStringLiteral("USUARIO,SISTEMAC"));
  // 6.
  PGaranteColunas(m, "NFSAIDC", {"VLRCREDPISCOFINS NUMERICO"});
  PGaranteColunas(m, "PARACAD",
                  {"IMPRIMEETIQUETAVOLUME VARCHAR1", "RAVEETIQUETAVENDA VARCHAR100", "RAVEETIQUETADEVTRANS VARCHAR100"});
  PGaranteColunas(m, "PARAFAT", {"EXIBE_REF_PROD CHAR1 =N"});
  b15_seHouver(m, "TRANSPNF", {"UFPLACA VARCHAR2"});
  b15_seHouver(m, "DOCAGRUPADOS", {"NUMDOCORIG VARCHAR12"});
  // 7. The cash closing by shift.
  PATUALIZAFECHACXAC(m);
  // 8.
  PGaranteColunas(m, "PARANFE", {"IMPCSTCOMOCSOSNDANFE VARCHAR1 =N"});
  PCriaTabelasSped(m);
  PGaranteColunas(m, "PARATLM", {"CODOPERPRONTAENTREDEV VARCHAR3"});
  PGaranteColunas(m, "PARANF", {"TIPODOCTONFS VARCHAR2"});
  // 9. Credit-limit releases.
  PGaranteColunas(m, "ANALISE_LIBERACAO_CREDITO",
                  {"NUM_LIBERACAO INTEIRO NN", "CODEMPRESA VARCHAR2 NN", "DATA DATA NN", "CODCLIENTE CHAR8 NN",
                   "USUARIO VARCHAR10 NN", "VLR_LIM_ANTERIOR NUMERICO NN", "VLR_LIM_NOVO NUMERICO NN",
                   "SITUACAO CHAR1 NN", "OBSERVACAO VARCHAR250 NN", "HORA VARCHAR8 NN"});
  b15_chave(m, QStringLiteral("ANALISE_LIBERACAO_CREDITO"), QStringLiteral("PK_LIBERACAO"),
            QStringLiteral("NUM_LIBERACAO,CODEMPRESA"));
  // 10-11. Requests for products out of stock.
  PGaranteColunas(m, "SOL_PROD_IND_C",
                  {"NUM_SOLICITACAO INTEIRO NN", "DATA DATA NN", "CODEMPRESA CHAR2 NN", "CODVENDEDOR VARCHAR4 NN",
                   "OBSERVACAO VARCHAR60 NN", "COD_CLIENTE CHAR8 NN", "NOME_CLIENTE VARCHAR60 NN",
                   "TEL_CLIENTE VARCHAR15 NN", "CEL_CLIENTE VARCHAR20", "EMAIL_CLIENTE VARCHAR60",
                   "EMAIL_CONTATO VARCHAR60", "STATUS CHAR1", "EMAIL_ENVIADO INTEIRO NN"});
  b15_chave(m, QStringLiteral("SOL_PROD_IND_C"), QStringLiteral("PK_SOL_PROD_INDC"),
            QStringLiteral("NUM_SOLICITACAO,CODEMPRESA"));
  PGaranteColunas(m, "SOL_PROD_IND_I",
                  {"NUM_SOLICITACAO INTEIRO NN", "CODPROD CHAR6 NN", "DESCRICAO VARCHAR50 NN", "CODGRADE VARCHAR4 NN",
                   "QTDE_SOL NUMERICO NN", "PRECO_ATUAL NUMERICO NN", "ENVIAR_EMAIL INTEIRO NN"});
  b15_chave(m, QStringLiteral("SOL_PROD_IND_I"), QStringLiteral("PK_SOL_PROD_INDI"),
            QStringLiteral("NUM_SOLICITACAO,CODPROD,CODGRADE"));
  // 12-15.
  PGaranteColunas(m, "PARANF", {"QUANTIDADETRANSP VARCHAR1 =N"});
  PGaranteColunas(m, "PARANFE", {"IMPCSTCOMOCSOSNDANFE VARCHAR1 =N"});
  PAtualizaGenPDVPorEmpresa1504(m);
  m.PAtualizaVarCoRel(QStringLiteral("PRODUTO"), QStringLiteral("AComprar"), QStringLiteral("FRLESTMI"),
                      QStringLiteral("A Comprar"), 10, QStringLiteral("###,##0.00"), false, {}, false);
  PGaranteColunas(m, "PARATLM", {"CLIENTE_BLOQUEADO_ORC CHAR1 =I"});
  PGaranteColunas(m, "NFENTRCMAT", {"SERIE VARCHAR3 =1"});
  // 16-17.
  PAtualizaQueryNotasServicos(m);
  PGaranteColunas(m, "PARANFE", {"CAMPOLIVRE1 VARCHAR40", "CAMPOLIVRE2 VARCHAR40"});
  PGaranteColunas(m, "PARACMP", {"USASISTEMACOTACAO VARCHAR1 =N"});
  // 18. The sales goals, where the telephony contracts do not keep goals of
  // their own.
  if (!FExisteTabelasTelefonia(m)) {
    PGaranteColunas(m, "METAVENDEDOR",
                    {"CODIGOCOMISSAO INTEIRO NN", "CODVENDEDOR VARCHAR4 NN", "DATAVALIDADE DATA", "PADRAO INTEIRO =0"});
    PGaranteColunas(m, "METACOMISSAO",
                    {"CODIGOCOMISSAO INTEIRO NN", "CODVENDEDOR VARCHAR4 NN", "CODMETA INTEIRO NN",
                     "COMISSAO NUMERICO NN"});
    PGaranteColunas(m, "META", {"CODMETA INTEIRO NN", "VALORMAX NUMERICO NN"});
    b15_chave(m, QStringLiteral("METAVENDEDOR"), QStringLiteral("PK_METAVENDEDOR"),
              QStringLiteral("CODIGOCOMISSAO,CODVENDEDOR"));
    b15_chave(m, QStringLiteral("METACOMISSAO"), QStringLiteral("PK_METACOMISSAO"),
              QStringLiteral("CODIGOCOMISSAO,CODVENDEDOR,CODMETA"));
    b15_chave(m, QStringLiteral("META"), QStringLiteral("PK_META"), QStringLiteral("CODMETA"));
  }
  // 19. The conference of purchase orders.
  PGaranteColunasNovas(m, "CONFERENCIAOC",
                       {"NUMEROOC VARCHAR6 NN", "DT_EMISSAO DATA", "DT_ENTREGA DATA", "CODFORNEC VARCHAR6",
                        "CODCOMPRADOR VARCHAR3", "CODSTATUSCONF INTEIRO", "DT_CONFERENCIA DATA"});
  PGaranteColunasNovas(m, "CONFERENCIAOC_ITENS",
                       {"NUMEROOC VARCHAR6 NN", "CODPRODUTO VARCHAR6 NN", "CODGRADE GRADE NN", "QUANTIDADE INTEIRO"});
  PGaranteColunasNovas(m, "STATUSCONFERENCIA", {"CODIGO INTEIRO NN", "DESCRICAO VARCHAR20"});
  b15_chave(m, QStringLiteral("STATUSCONFERENCIA"), QStringLiteral("PK_STATUSCONFERENCIA"), QStringLiteral("CODIGO"));
  PPopulaStatusConferencia(m);
  PGaranteColunas(m, "PARACMP", {"CONFERENCIAOC INTEIRO =0"});
  PGaranteColunas(m, "CADUSUA", {"APROVACONFERENCIAOC INTEIRO =0"});
  PGaranteColunas(m, "PARATLM", {"VLRTOLPRODOC NUMERICO"});
  b15_chave(m, QStringLiteral("CONFERENCIAOC"), QStringLiteral("PK_CONFERENCIAOC"), QStringLiteral("NUMEROOC"));
  b15_chave(m, QStringLiteral("CONFERENCIAOC_ITENS"), QStringLiteral("PK_CONFERENCIAOC_ITENS"),
            QStringLiteral("NUMEROOC,CODPRODUTO,CODGRADE"));
  // 20. The serial numbers keyed by their movement.
  PGaranteColunasNovas(m, "CONTSER",
                       {"NUMSERIE CHAR20 NN", "CODPROD CHAR6 NN", "CODEMPRESA CHAR2 NN", "TIPOMOV CHAR2 NN",
                        "DOCUMENTO CHAR10 NN", "CODIGOAGENTE VARCHAR10 NN"});
  b15_rechaveia(m, QStringLiteral("CONTSER"), QStringLiteral("PK_CONTSER"),
                QStringLiteral("NUMSERIE,CODPROD,CODEMPRESA,TIPOMOV,DOCUMENTO,CODIGOAGENTE"));
  // 21-23.
  PGaranteColunas(m, "PARANFE", {"IMPDAVDANFE VARCHAR1 =N"});
  PGaranteColunas(m, "NFENTRI", {"ACRESCIMOCUSTO NUMERICO =0"});
  PGaranteColunas(m, "PARATLM", {"IMP_PADRAO_BOL_MANUAL CHAR1 NN =L"});
  PGaranteColunas(m, "NFSAIDI", {"VLRIPINDEST NUMERICO", "VLRICMSSTNDEST NUMERICO"});
  PExcluirFKCabReceitaStatus(m);
  PGaranteColunas(m, "NFENTRCMAT",
                  {"VLRPARC07 NUMERICO =0", "VLRPARC08 NUMERICO =0", "VLRPARC09 NUMERICO =0", "VLRPARC10 NUMERICO =0",
                   "VLRPARC11 NUMERICO =0", "VLRPARC12 NUMERICO =0", "TIPODOCTO7 VARCHAR2", "TIPODOCTO8 VARCHAR2",
                   "TIPODOCTO9 VARCHAR2", "TIPODOCTO10 VARCHAR2", "TIPODOCTO11 VARCHAR2", "TIPODOCTO12 VARCHAR2",
                   "VENCPARC07 DATA", "VENCPARC08 DATA", "VENCPARC09 DATA", "VENCPARC10 DATA", "VENCPARC11 DATA",
                   "VENCPARC12 DATA"});
  b15_seHouver(m, "INUTILIZACAONFE", {"SERIE VARCHAR2"});
  PGaranteColunas(m, "CDOPERC", {"TRANSFENTREFILIAIS INTEIRO =0"});
  // 24-25.
  PAlterarTabulaNFEmp(m);
  PGaranteColunas(m, "PARATLM",
                  {"TIPOPAGAMENTOBONUS VARCHAR30 =/01/", "TIPOPEDIDOBONUS VARCHAR30 =/51/", "ANOGERABONUS VARCHAR4 =2010",
                   "ANOEXCLUIBONUS VARCHAR4 =2010", "QUANTPRODBONUS NUMERICO =12", "MULTDIVBONUS VARCHAR1 =D",
                   "FATORBONUS NUMERICO =36", "MANTERCREDITOBONUS VARCHAR1 =N", "GRUPOSBONUS BLOB50",
                   "CLIENTEAV VARCHAR1 =N"});
  // 26. The bank movements by their originating document.
  PGaranteIndice(m, QStringLiteral("MOVIBAN_I1"), QStringLiteral("MOVIBAN"), QStringLiteral("CODEMPRESA,NUMDOCORIG"));
  // 27.
  b15_seHouver(m, "PROFISSIONAL",
               {"DT_CADASTRO DATA", "ESTADOCIVIL VARCHAR1", "QUANTFILHOS VARCHAR2", "CODVENDEDOR VARCHAR4",
                "CODEMPRESAVEND VARCHAR2", "NUMERO VARCHAR5", "COMPLEMENTO VARCHAR60"});
  PGaranteColunas(m, "PARAPDV", {"VALORPTBONUS NUMERICO"});
  PGaranteColunas(m, "PRODUTODETALHE", {"PONTOBONUS INTEIRO"});
  PGaranteColunas(m, "COMPPEDIDOC", {"PONTOBONUS INTEIRO", "FLAG VARCHAR1 =N", "VALORBONUS NUMERICO"});
  PGaranteColunas(m, "PARAMSPED", {"CTACTBINVENTARIO VARCHAR20"});
  PGaranteColunas(m, "ENCERRA", {"CODDAV VARCHAR8"});
  // 28. The invoice as a document type.
  if (!FExisteTipoDocNF(m))
    m.fbAtualizaDados(QStringLiteral("I"), QStringLiteral("TIPODOC"), QStringLiteral("TIPODOCTO, DESCTIPO"),
                      QStringLiteral("'NF', 'NOTA FISCAL'"));
  // 29.
  PAlteraParaNfeWSv200(m);
  PAlteraParaNFeXSDv200(m);
  // 30. The purchase quotation's web service. WB_SENHA holds the credential
  // code (FCodificaCredencial), as the e-mail sender's password does, never
  // the password itself.
  m.fbAtualizaEstruturaDominio(QStringLiteral("VARCHAR200"), QStringLiteral("VARCHAR(200)"));
  PGaranteColunas(m, "PARACMP",
                  {"ENDERECOWEBSERVICE VARCHAR200", "WSDLWEBSERVICE VARCHAR200", "WB_NOMEEMPRESA VARCHAR100",
                   "WB_EMAIL VARCHAR100", "WB_USUARIO VARCHAR100", "WB_SENHA VARCHAR100", "WB_SERVENT VARCHAR100",
                   "WB_SERVSAID VARCHAR100", "WB_PORTASMTP VARCHAR100", "WB_AUTEMAIL VARCHAR1"});
  PGaranteColunas(m, "COTACAOC", {"EXPORTADOWEBSERVICE VARCHAR1 =N", "PROPOSTA_SINCRONIZADA VARCHAR1 =N"});
  PGaranteColunas(m, "PARAMREM", {"USACONTAUNICA VARCHAR1 =N"});
  PGaranteColunas(m, "NFSAIDI",
                  {"ALIQPIS NUMERICO =0", "VLRPIS NUMERICO =0", "CSTPIS VARCHAR2", "ALIQCOFINS NUMERICO =0",
                   "VLRCOFINS NUMERICO =0", "CSTCOFINS VARCHAR2"});
}

void pAtualizaScript1507(TAtualizaBaseDados& m, const QString&, bool)
{
  // 1.
  PCorrigeCampoPararec(m);
  // 2.
  b15_seHouver(m, "TABPDV", {"MANTERESPACOS VARCHAR1 =S"});
  b15_seHouver(m, "TABPDV2", {"MANTERESPACOS VARCHAR1 =S"});
  PGaranteColunas(m, "PARAMREM", {"DIGITOINICIALNOSSONUM VARCHAR2"});
  b15_seHouver(m, "CAB_RECEITAOFTALMOLOGICA", {"NUMRECEITA INTEIRO NN"});
  PGaranteColunas(m, "PARATLM", {"PRECOTAB_TIPOVENDA INTEIRO =0"});
  PGaranteColunas(m, "PARABAN", {"CONSULTACHEQUESFILIAIS INTEIRO =0"});
  b15_seHouver(m, "COMPLNF", {"XMLNAOASSINADO BLOB50"});
  PGaranteColunas(m, "NFSAIDC", {"NFTRANSF VARCHAR1 =N"});
  PGaranteColunas(m, "NFENTRC", {"NFSAIDATRANSF VARCHAR12"});
  b15_seHouver(m, "RECEITAOFTALMOLOGICA", {"LOD_ADICAO NUMERICO =99999", "LOE_ADICAO NUMERICO =99999"});
  // 3-4.
  PGaranteColunas(m, "CSOSN_CFOP", {"CSOSN CHAR4 NN", "CFOP CHAR4 NN"});
  b15_chave(m, QStringLiteral("CSOSN_CFOP"), QStringLiteral("PK_CSOSN_CFOP"), QStringLiteral("CSOSN,CFOP"));
  PGaranteColunas(m, "PARATLM", {"CONTESTOQUELOCAL INTEIRO =0"});
  // 5-8. Stock per storage location.
  PGaranteColunasNovas(m, "LOCALIZACAOESTOQUEFILIAL",
                       {"CODEMPRESA VARCHAR2 NN", "CODLOCALIZACAO VARCHAR8 NN", "LOCALIZACAOPADRAO INTEIRO =0"});
  b15_chave(m, QStringLiteral("LOCALIZACAOESTOQUEFILIAL"), QStringLiteral("PK_LOCALESTOQUEFILIAL"),
            QStringLiteral("CODEMPRESA,CODLOCALIZACAO"));
  PGaranteColunasNovas(m, "CONFIGMOVESTOQUELOCAL",
                       {"CODEMPRESA VARCHAR2 NN", "CODLOCALIZACAO VARCHAR8 NN", "CODTIPOMOV CHAR2 NN"});
  b15_chave(m, QStringLiteral("CONFIGMOVESTOQUELOCAL"), QStringLiteral("PK_CONFIGMOVESTOQUELOCAL"),
            QStringLiteral("CODEMPRESA,CODLOCALIZACAO,CODTIPOMOV"));
  PGaranteColunasNovas(m, "CONFIGESTOQUELOCAL", {"CODEMPRESA VARCHAR2 NN", "DT_INICIOESTLOCAL DATA NN"});
  b15_chave(m, QStringLiteral("CONFIGESTOQUELOCAL"), QStringLiteral("PK_CONFIGESTOQUELOCAL"),
            QStringLiteral("CODEMPRESA"));
  PGaranteColunas(m, "TIPOMOVIMENTACAO", {"CODIGO CHAR2 NN", "DESCRICAO VARCHAR80", "ABREVIATURA VARCHAR30"});
  b15_chave(m, QStringLiteral("TIPOMOVIMENTACAO"), QStringLiteral("PK_TIPOMOVIMENTACAO"), QStringLiteral("CODIGO"));
  PPopulaTipoMovimentacao(m);
  // 9-12.
  if (m.FVerificaExiste(QStringLiteral("SEQUENTIA"), QStringLiteral("MOVESTOQUELOCAL"), tvCampo))
    PExecutaSemRelatar(m, QStringLiteral("alter table MOVESTOQUELOCAL drop SEQUENTIA"));
  PGaranteColunasNovas(m, "MOVESTOQUELOCAL",
                       {"CODEMPRESA VARCHAR2 NN", "TIPOAGENTE CHAR1 NN", "CODIGOAGENTE CHAR10 NN",
                        "DOCUMENTO CHAR10 NN", "CODPROD VARCHAR6 NN", "CODGRADE GRADE NN", "DT_MOVIMENTO DATA NN",
                        "TIPOMOV CHAR2 NN", "CODLOCALIZACAO VARCHAR8 NN", "ESTOQUEANTERIOR NUMERICO",
                        "QUANTIDADE NUMERICO", "SEQUENCIA INTEIRO NN"});
  b15_chave(m, QStringLiteral("MOVESTOQUELOCAL"), QStringLiteral("PK_MOVESTOQUELOCAL"),
            QStringLiteral("CODEMPRESA,TIPOAGENTE,CODIGOAGENTE,DOCUMENTO,CODPROD,CODGRADE,DT_MOVIMENTO,TIPOMOV,"
                           "CODLOCALIZACAO"));
  PGaranteColunasNovas(m, "INVENTARIOESTOQUELOCAL",
                       {"CODEMPRESA VARCHAR2 NN", "DT_INVENTARIO DATA NN", "CODPROD VARCHAR6 NN", "CODGRADE GRADE NN",
                        "DOCUMENTO CHAR10 NN", "CODLOCALIZACAO VARCHAR8 NN", "CODCAUSA VARCHAR3",
                        "PROCESSADO INTEIRO =0", "QUANTIDADE NUMERICO", "QTDEKARDEX NUMERICO"});
  b15_rechaveia(m, QStringLiteral("INVENTARIOESTOQUELOCAL"), QStringLiteral("PK_INVENTARIOESTOQUELOCAL"),
                QStringLiteral("CODEMPRESA,DT_INVENTARIO,CODPROD,CODGRADE,DOCUMENTO,CODLOCALIZACAO"));
  PGaranteColunasNovas(m, "ESTOQUELOCAL",
                       {"CODEMPRESA VARCHAR2 NN", "CODLOCALIZACAO VARCHAR8 NN", "CODPRODUTO VARCHAR6 NN",
                        "CODGRADE GRADE NN", "ESTOQUE NUMERICO"});
  b15_chave(m, QStringLiteral("ESTOQUELOCAL"), QStringLiteral("PK_ESTOQUELOCAL"),
            QStringLiteral("CODEMPRESA,CODLOCALIZACAO,CODPRODUTO,CODGRADE"));
  // 13-15. The branch price history.
  PGaranteColunas(m, "PARANFE", {"IMPPEDDADOSADIC VARCHAR1 =N"});
  PGaranteColunas(m, "PRECOFILIAL", {"PRECO_ANTERIOR NUMERICO", "DATA_ULT_REAJUSTE DATA"});
  m.fbAtualizaTrigger(QStringLiteral("PRECOFILIAL"), QStringLiteral("PRECOFILIAL_BI0"), ttBeforeInsert,
                      QString::fromLatin1(kPrecoFilialBi0));
  m.fbAtualizaTrigger(QStringLiteral("PRECOFILIAL"), QStringLiteral("PRECOFILIAL_BU0"), ttBeforeUpdate,
                      QString::fromLatin1(kPrecoFilialBu0));
  PGaranteColunas(m, "PARANF", {"DESCABATEICMS VARCHAR1 =S"});
  // 16-19. Stock transfers between branches.
  m.fbAtualizaGenerator(QStringLiteral("GEN_ID_TRANSF_ESTOQUE"));
  m.fbAtualizaGenerator(QStringLiteral("GEN_ID_TRANSF_ESTOQUE_ITENS"));
  PGaranteColunasNovas(m, "TRANSF_ESTOQUE",
                       {"ID_TRANSF_ESTOQUE INTEIRO NN", "DOCUMENTO CHAR10 NN", "ORCAMENTO VARCHAR10",
                        "DATATRANSFERENCIA DATA NN", "HORATRANSFERENCIA CHAR5 NN", "CODEMPRESA_ORIGEM CHAR2 NN",
                        "CODEMPRESA_DESTINO CHAR2 NN", "CODLOCAL_ORIGEM VARCHAR8", "CODLOCAL_DESTINO VARCHAR8",
                        "CODUSUA CHAR10 NN", "SITUACAO INTEIRO NN =1", "OBSERVACAO VARCHAR100"});
  b15_chave(m, QStringLiteral("TRANSF_ESTOQUE"), QStringLiteral("PK_TRANSF_ESTOQUE"),
            QStringLiteral("ID_TRANSF_ESTOQUE"));
  PGaranteColunasNovas(m, "TRANSF_ESTOQUE_ITENS",
                       {"ID_TRANSF_ESTOQUE_ITENS INTEIRO NN", "ID_TRANSF_ESTOQUE INTEIRO NN", "CODPROD CHAR6 NN",
                        "CODLOCAL_DESTINO VARCHAR8", "GRADE VARCHAR4", "LOTE VARCHAR20", "QUANTIDADE NUMERICO NN",
                        "PRECOCUSTO NUMERICO NN", "PRECOVENDA NUMERICO NN"});
  b15_chave(m, QStringLiteral("TRANSF_ESTOQUE_ITENS"), QStringLiteral("PK_TRANSF_ESTOQUE_ITENS"),
            QStringLiteral("ID_TRANSF_ESTOQUE_ITENS"));
  m.fbAtualizaTrigger(QStringLiteral("TRANSF_ESTOQUE"), QStringLiteral("ID_TRANSF_ESTOQUE_BI0"), ttBeforeInsert,
                      QString::fromLatin1(kTransfEstoqueBi0));
  m.fbAtualizaTrigger(QStringLiteral("TRANSF_ESTOQUE_ITENS"), QStringLiteral("ID_TRANSF_ESTOQUE_ITENS_BI0"),
                      ttBeforeInsert, QString::fromLatin1(kTransfEstoqueItensBi0));
  // 20-21.
  PGaranteColunas(m, "VENDEND", {"SENHAFARMPOP VARCHAR8"});
  PGaranteColunas(m, "CONFERENCIAOC_ITENS", {"QUANTIDADE NUMERICO"});
  PAlteraParaNfeWSv200(m);
  PAlteraParaNFeXSDv200(m);
  // 22. The customers' contacts numbered per customer.
  PChaveClienteContatos(m);
  // 23. Referenced accounts of the chart of accounts.
  PGaranteColunas(m, "PARAMSPED",
                  {"PADRAOHISTAB VARCHAR5", "PADRAOHISTENC VARCHAR5", "IDNTFORMAESCCONT VARCHAR1", "NUMORD VARCHAR20",
                   "DATAINICONST DATA"});
  PGaranteColunas(m, "CONTACT", {"CONTAREF VARCHAR20"});
  PGaranteColunas(m, "CONTASREF", {"CONTAREFF VARCHAR20 NN", "DESCRICAO VARCHAR50"});
  b15_chave(m, QStringLiteral("CONTASREF"), QStringLiteral("PK_CONTASREF"), QStringLiteral("CONTAREFF"));
  // 24-25.
  b15_insereSeFaltar(m, QStringLiteral("HISTCTB"), {"CODIGOHIS", "DESCRICAO"}, {"00000", "BRANCO"},
                     QStringLiteral("PInsereRegistro_Tabela_HistCTB"));
  PGaranteColunas(m, "CDOPERC", {"ABATEFINANCEIRODEVOLUCAONF VARCHAR1 =S"});
}

void pAtualizaScript1510(TAtualizaBaseDados& m, const QString&, bool)
{
  // 1.
  PGaranteColunas(m, "PARACAD", {"ACESSOFILIALLOCAL INTEIRO =0"});
  PGaranteColunas(m, "CDOPERC", {"NAOGERAPISCOFINS INTEIRO =0"});
  // 2-3. The transfers keyed by their branches; their triggers are off
  // meanwhile and on again whatever happens.
  b15_semGatilhos(m, QStringLiteral("TRANSF_ESTOQUE"), [&] {
    b15_rechaveia(m, QStringLiteral("TRANSF_ESTOQUE"), QStringLiteral("PK_TRANSF_ESTOQUE"),
                  QStringLiteral("ID_TRANSF_ESTOQUE,CODEMPRESA_ORIGEM,CODEMPRESA_DESTINO"));
  });
  b15_semGatilhos(m, QStringLiteral("TRANSF_ESTOQUE_ITENS"), [&] {
    const QString itens = QStringLiteral("TRANSF_ESTOQUE_ITENS");
    const bool faltavam = !m.FVerificaExiste(QStringLiteral("CODEMPRESA_ORIGEM"), itens, tvCampo) ||
                          !m.FVerificaExiste(QStringLiteral("CODEMPRESA_DESTINO"), itens, tvCampo);
    PGaranteColunasNovas(m, itens, {"CODEMPRESA_ORIGEM CHAR2", "CODEMPRESA_DESTINO CHAR2"});
    // The items of a transfer take its branches.
    if (faltavam)
      m.PExecutaSQL(QStringLiteral("UPDATE TRANSF_ESTOQUE_ITENS I SET "
                                   "I.CODEMPRESA_ORIGEM = (SELECT FIRST 1 T.CODEMPRESA_ORIGEM FROM TRANSF_ESTOQUE T "
                                   "WHERE T.ID_TRANSF_ESTOQUE = I.ID_TRANSF_ESTOQUE), "
                                   "I.CODEMPRESA_DESTINO = (SELECT FIRST 1 T.CODEMPRESA_DESTINO FROM TRANSF_ESTOQUE T "
                                   "WHERE T.ID_TRANSF_ESTOQUE = I.ID_TRANSF_ESTOQUE)"),
                    QStringLiteral("Script 15.10 TAB: TRANSF_ESTOQUE_ITENS"), false);
    PGaranteColunas(m, itens, {"CODEMPRESA_ORIGEM CHAR2 NN", "CODEMPRESA_DESTINO CHAR2 NN"});
    b15_rechaveia(m, itens, QStringLiteral("PK_TRANSF_ESTOQUE_ITENS"),
                  QStringLiteral("ID_TRANSF_ESTOQUE_ITENS,CODEMPRESA_ORIGEM,CODEMPRESA_DESTINO"));
  });
  // 4-6.
  PGaranteColunas(m, "PEDIDOI", {"CANCELADO VARCHAR1 =N"});
  PGaranteColunas(m, "PARACAD", {"COR_PEDIDOFATURADO VARCHAR15", "COR_PEDIDONAOFATURADO VARCHAR15"});
  PGaranteColunas(m, "PARANFE", {"BUSCARDAVWS VARCHAR160", "EXPORTARCUPOMFISCALWS VARCHAR160"});
  PGaranteColunas(m, "PARANFSE", {"PREFEITURA INTEIRO =0"});
  PGaranteColunas(m, "PEDIDOC", {"OBSERVACAO BLOB50"});
  PGaranteColunas(m, "PARAMECF",
                  {"IMPORTAOSPORTOSEGURO VARCHAR1", "USUARIOPROXYWS VARCHAR50", "SENHAPROXYWS VARCHAR50"});
  b15_seHouver(m, "COMPLCLIE", {"IMPORTADOPORTOSEGURO VARCHAR1"});
  PGaranteColunas(m, "PRODUTODETALHE", {"IMPORTADOPORTOSEGURO VARCHAR1"});
  PAlteraParaNfeWSv200(m);
  PAlteraParaNFeXSDv200(m);
  PGaranteColunas(m, "FORNECE", {"COMPLEMENTO VARCHAR60", "NUMERO VARCHAR10"});
  PGaranteColunas(m, "CIDADES", {"CODSIAFI VARCHAR5"});
  PGaranteColunas(m, "PARANFE", {"NRODIASALERTACERT INTEIRO", "DATALERTACERT DATA"});
  // 7. The companion programs' versions; a database whose table does not
  // hold the NFC-e version yet gets them from the step that adds it.
  PGaranteColunas(m, "VERSAOEXEZIV", {"VERSAOEXENFE VARCHAR15", "VERSAOEXENFSE VARCHAR15"});
  if (m.FVerificaExiste(QStringLiteral("VERSAOEXENFCE"), QStringLiteral("VERSAOEXEZIV"), tvCampo))
    PAtualizarVersaoExeZiv(m, QStringLiteral("2.9.5.3"), QStringLiteral("2.8.1.1"), QString());
  // 8-12. Product subdivision.
  PGaranteColunas(m, "PARANFE", {"LOG VARCHAR1"});
  PGaranteColunas(m, "PARAFAT", {"CONTROLEACOUGUE VARCHAR1 =N"});
  PGaranteColunas(m, "CADSUBDIVPROD", {"CODPRODPRINCIPAL VARCHAR6", "CODPRODSUBDIV VARCHAR6", "PERCENTUAL NUMERICO"});
  b15_chave(m, QStringLiteral("CADSUBDIVPROD"), QStringLiteral("PK_PRODSUBDIV"),
            QStringLiteral("CODPRODPRINCIPAL,CODPRODSUBDIV"));
  PGaranteColunas(m, "SUBDIV_C",
                  {"CODSUBDIV INTEIRO", "CODEMPRESA VARCHAR2", "NUMERONF VARCHAR7", "CODFORNEC VARCHAR6",
                   "USUARIO VARCHAR40", "DATA DATA"});
  b15_chave(m, QStringLiteral("SUBDIV_C"), QStringLiteral("PK_SUBDIV"), QStringLiteral("CODSUBDIV,NUMERONF,CODEMPRESA"));
  PGaranteColunas(m, "SUBDIV_I",
                  {"CODSUBDIV INTEIRO", "CODPRODPRINCIPAL VARCHAR6", "CODPRODSUBDIV VARCHAR6", "PERCENTUAL NUMERICO",
                   "QTDE_PRODPRINCIPAL NUMERICO", "QTDE_PRODSUBDIV NUMERICO"});
  b15_chave(m, QStringLiteral("SUBDIV_I"), QStringLiteral("PK_SUBDIV_I"),
            QStringLiteral("CODSUBDIV,CODPRODPRINCIPAL,CODPRODSUBDIV"));
  PGaranteColunas(m, "PRODGRADE", {"ATIVA VARCHAR1 =S"});
  // 13. The label layouts by model.
  PAtualizaTABETQ(m);
  // 14-16.
  PGaranteColunas(m, "PEDIDOC", {"USUARIOLIBERACAO VARCHAR10", "QUEMCOMPROU VARCHAR50"});
  PGaranteColunas(m, "PARAPDV", {"IMPORCMOTIVONAOVENDA VARCHAR1 =S"});
  m.PAtualizaVarCoRel(QStringLiteral("PEDIDOC"), QStringLiteral("CODCLIENTE"), QStringLiteral("FRLVDCLIE"),
                      QString::fromUtf8("Código(Cliente)"), 10, {}, false, {}, false);
  m.PAtualizaVarCoRel(QStringLiteral("PEDIDOC"), QStringLiteral("QUEMCOMPROU"), QStringLiteral("FRLVDCLIE"),
                      QStringLiteral("Comprador"), 40, {}, false, {}, false);
  PGaranteColunas(m, "DOCUPAG", {"HISTORICO VARCHAR250"});
  PGaranteColunas(m, "PARAREC", {"SOLICITACTACXALIQUIDA VARCHAR1 =N"});
  PGaranteColunas(m, "PARATLM", {"ALTERA_ICMS_CONHEC VARCHAR1 =N"});
  PGaranteColunas(m, "PARACXA", {"CTACXACHVISTA VARCHAR7", "CTACXACHPRAZO VARCHAR7"});
  PGaranteColunas(m, "PARANFSE", {"DESCONSIDERARITEMSERVICONF VARCHAR1"});
  PGaranteColunas(m, "PARAPAG", {"ENT_DOC_VARIAS_FILIAIS VARCHAR1 =N"});
  PGaranteColunas(m, "PARAREC", {"ENT_DOC_VARIAS_FILIAIS VARCHAR1 =N"});
  PGaranteColunas(m, "PARANFSE",
                  {"DIRETORIOTEMP VARCHAR100", "ARQUIVOCERTIFICACAO VARCHAR100", "CERTIFICADOA3 CHAR1 =N"});
  PGaranteColunas(m, "CIDADES", {"CODSIAFI VARCHAR10"});
  PGaranteColunas(m, "PARAPDV", {"RESERVAESTOQUE VARCHAR1 =N", "VALIDARESERVA VARCHAR1 =S"});
  // 17. ROUND is the engine's own: a declared external one goes.
  pExcluiUDFRound(m);
  // 18.
  PGaranteColunas(m, "NFENTRI", {"CODANTECICMSST VARCHAR1"});
  b15_seHouver(m, "NFENTRIICMSST", {"CODANTECICMSSTFORANF VARCHAR1"});
  PGaranteColunas(m, "PARALIV", {"FRETECIFNOSINTEGRA VARCHAR1 =N"});
  PGaranteColunas(m, "PARANFE", {"USARREFFABRICANTE VARCHAR1 =N"});
  PGaranteColunas(m, "PARACXA", {"TIPOFECHAMENTO VARCHAR1 =0"});
  PGaranteColunas(m, "DADOSARQELEANEXOX", {"REGISTRO VARCHAR100"});
  PGaranteColunas(m, "PARAMREM", {"NUMDIASBAIXADEV VARCHAR3 =000"});
  m.PExcluiCampo(QStringLiteral("PARAMREM"), QStringLiteral("CODBAIXADEV"));
}

void PRegistraPassosBanco1504(TRegistroPassosAnteriores& r)
{
  const auto nome = [](int posicao) { return QString::fromUtf8(FListaAnterior()[posicao - 1].nome); };
  r.adiciona({TMomentoPasso::Passos, 102, nome(102), true, pAtualizaScript1504, QStringLiteral("Script 15.04")});
  r.adiciona({TMomentoPasso::Passos, 103, nome(103), true, pAtualizaScript1507, QStringLiteral("Script 15.07")});
  r.adiciona({TMomentoPasso::Passos, 104, nome(104), true, pAtualizaScript1510, QStringLiteral("Script 15.10")});
}
