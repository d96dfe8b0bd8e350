#include "schema/steps/UCorrecoesRelease24.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "schema/UUtilsAtualizaBD.h"
#include "schema/steps/UColunasPasso.h"
#include "schema/steps/UDescricaoGrade.h"

namespace {

// Runs the body; records the name on success, reports a failure under the
// title with the detail prefix and leaves the step pending.
void c24_passo(TUtilsAtualizaBD& m, const QString& nome, bool grava, const QString& titulo, const QString& prefixo,
               const std::function<void()>& corpo)
{
  const int errosAntes = m.FQuantidadeErros();
  try {
    corpo();
    if (m.FQuantidadeErros() == errosAntes) m.PGravaScript(nome, grava);
  } catch (const EErro& e) {
    m.PReportaErro(titulo, prefixo + e.mensagem());
  }
}

bool c24_coluna(TUtilsAtualizaBD& m, const char* tabela, const char* coluna)
{
  return m.FVerificaExiste(QString::fromLatin1(coluna), QString::fromLatin1(tabela), tvCampo);
}

// An update with the table's triggers off, switched on again in every case.
void c24_semGatilhos(TUtilsAtualizaBD& m, const QString& tabela, const QString& sql, const QString& titulo)
{
  m.PAtivaTriggers(tabela, false);
  try {
    m.PExecutaSQL(sql, titulo, true);
  } catch (const EErro&) {
    m.PAtivaTriggers(tabela, true);
    throw;
  }
  m.PAtivaTriggers(tabela, true);
}

const QString kC24Excecao = QStringLiteral(" Exceção: ");
const QString kC24Excecao2 = QStringLiteral("Exceção: ");

void c24_validaEstoque(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  c24_passo(m, nome, grava, nome, kC24Excecao, [&m, grava] {
    if (m.FScriptPendente(QStringLiteral("ATUALIZANDO VALOR DO DESCONTO DE MANGA")) ||
        !c24_coluna(m, "PARAMDAV", "ACAOAOVALIDARESTOQUE"))
      return;
    const QString titulo = QStringLiteral("Não foi possível atualizar as validações de estoque da Pré-venda.");
    // The action is read from the old setting, which the second statement
    // then changes: both go in the transaction that records the step (the
    // recording that follows joins it), so a run cut short never reads the
    // changed setting.
    m.PIniciaTransacao(1);
    try {
      for (const char* sql : {"UPDATE PARAMDAV SET ACAOAOVALIDARESTOQUE = CASE VALIDARESTOQUE WHEN 0 THEN 1 WHEN 1 "
                              "THEN -1 WHEN 2 THEN 0 WHEN 3 THEN 1 ELSE VALIDARESTOQUE END",
                              "UPDATE PARAMDAV SET VALIDARESTOQUE = 0 WHERE VALIDARESTOQUE = 2"}) {
        TConsulta q(m.conexao());
        q.setSQL(QString::fromLatin1(sql));
        q.ExecSQL();
      }
    } catch (const EErro& e) {
      try { m.PCancelaTransacao(1); } catch (const EErro&) {}
      m.PReportaErro(titulo, "Exceção: " + e.mensagem());
      throw;
    }
    if (!grava) m.PConfirmaTransacao(1);
  });
}

void c24_descontoManga(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  c24_passo(m, nome, grava, nome, kC24Excecao, [&m] {
    if (!c24_coluna(m, "PRODUTO", "GERADESCONTOMANGA")) return;
    c24_semGatilhos(m, QStringLiteral("PRODUTO"), QStringLiteral("UPDATE PRODUTO SET PRODUTO.GERADESCONTOMANGA = 1 "),
                    QStringLiteral("Não foi possível atualizar o valor padrão no campo GeraDescontoManga da tabela "
                                   "produto."));
  });
}

void c24_produtoNegativacao(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  c24_passo(m, nome, grava, QStringLiteral("Erro ao executar script de Produto Negativacao "), kC24Excecao2, [&m] {
    m.PExecutaSQL(QStringLiteral("UPDATE PRODUTONEGATIVACAO SET PRODUTONEGATIVACAO.NOMEPRODUTO = 'Mix' WHERE "
                                 "PRODUTONEGATIVACAO.IDPRODUTO = 1 "),
                  QStringLiteral("Não foi possível atualizar o valor padrão no campo NomeProduto da tabela "
                                 "ProdutoNegativacao."),
                  true);
    const struct {
      int id;
      int orgao;
      const char* nome;
    } linhas[] = {{2, 1, "Plus"},          {3, 2, "InfoBusca"},
                  {4, 2, "Concentre"},     {5, 2, "Achei Recheque"},
                  {6, 2, "Crednet Light"}, {7, 2, "Relato (Serasa Empresas)"},
                  {8, 2, "Relato Mais"},   {9, 2, "Credit Bureau"},
                  {10, 2, "Inclusão Devedores"}, {11, 2, "Exclusão Devedores"},
                  {12, 2, "Carta de Cobrança"}};
    for (const auto& l : linhas)
      m.PExecutaSQL(QStringLiteral("UPDATE OR INSERT INTO PRODUTONEGATIVACAO (IDPRODUTO, IDORGAONEGATIVACAO, "
                                   "NOMEPRODUTO) VALUES (%1, %2, %3)")
                      .arg(l.id)
                      .arg(l.orgao)
                      .arg(TUtilsAtualizaBD::QuotedStr(QString::fromUtf8(l.nome))),
                    "Erro ao inserir/atualizar produto de negativação " + QString::number(l.id) + ".", false);
  });
}

void c24_totalImposto(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  c24_passo(m, nome, grava, nome, kC24Excecao, [&m] {
    if (!c24_coluna(m, "PEDIDOC", "TOTALIMPOSTOSPREVENDA")) return;
    c24_semGatilhos(m, QStringLiteral("PEDIDOC"),
                    QStringLiteral("UPDATE PEDIDOC SET TOTALIMPOSTOSPREVENDA = 0 WHERE TOTALIMPOSTOSPREVENDA IS NULL"),
                    QStringLiteral(" Não foi possível atualizar o total de imposto da Pré-venda"));
  });
}

void c24_viasNfLote(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  c24_passo(m, nome, grava, QStringLiteral("Atualiza quantidade de vias da NF em Lote"), kC24Excecao2, [&m] {
    if (!c24_coluna(m, "CONFEMISSAONFELOTE", "QTDVIASNFLOTE")) return;
    m.PExecutaSQL(QStringLiteral("UPDATE CONFEMISSAONFELOTE SET QTDVIASNFLOTE = 1 WHERE QTDVIASNFLOTE IS NULL"),
                  QStringLiteral("Não foi possível atualizar quantidade de vias da NF em Lote"), true);
  });
}

void c24_estadoContador(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  c24_passo(m, nome, grava, QStringLiteral("Atualiza estado do contador no cadastro de filiais"), kC24Excecao2, [&m] {
    if (!c24_coluna(m, "FILIAIS", "ESTADOCONTADOR")) return;
    m.PExecutaSQL(QStringLiteral("UPDATE FILIAIS SET FILIAIS.ESTADOCONTADOR = FILIAIS.ESTADO  WHERE "
                                 "FILIAIS.CODCIDADECONTADOR IS NOT NULL     AND FILIAIS.CODCIDADECONTADOR <> '' "),
                  QStringLiteral("Não foi possível atualizar o estado do contador"), true);
  });
}

// Every user gets the default search columns of the items to write off,
// unless they have a search of that table already.
void c24_pesquisaItensBaixar(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  c24_passo(m, nome, grava, QStringLiteral("Colunas pardão para pesquisa de itens a baixar."), kC24Excecao2, [&m] {
    m.PExecutaSQL(QStringLiteral("INSERT INTO CONFIGURACAOPESQUISA (USUARIO, TABELA, CAMPOS, DECIMAIS, "
                                 "SOMENTEFILIALATIVA) SELECT U.USUARIO, 'ITEMBAIXAR', 'BASE.CODPROD#BASE.DESCRICAO#', 2, "
                                 "0 FROM CADUSUA U WHERE NOT EXISTS (SELECT 1 FROM CONFIGURACAOPESQUISA C WHERE "
                                 "C.USUARIO = U.USUARIO AND C.TABELA = 'ITEMBAIXAR')"),
                  QStringLiteral("Erro ao inserir pesquisa padrão para a tabela ITEMBAIXAR."), true);
  });
}

void c24_sincPedidosPda(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  c24_passo(m, nome, grava, QStringLiteral("Atualiza tempo de sincronização de pedidos PDA"), kC24Excecao2, [&m] {
    if (!c24_coluna(m, "PARASINCAFVFLEX", "SINCAUTOPEDIDOS")) return;
    m.PExecutaSQL(QStringLiteral("UPDATE PARASINCAFVFLEX SET SINCAUTOPEDIDOS = SINC_AUTO WHERE SINCAUTOPEDIDOS IS NULL"),
                  QStringLiteral("Não foi possível atualizar o tempo de sincronização de pedidos PDA"), true);
  });
}

// Each table's factors are turned into percentages exactly once: the
// conversion and its marker commit together, so a run that stops (or a
// table that comes later) never multiplies a table twice. A table without
// the factor column has nothing to convert.
bool c24_fatorTabela(TUtilsAtualizaBD& m, const QString& tabela)
{
  if (!m.FVerificaExiste({}, tabela, tvTabela)) return false;
  const QString marca = FMarcaFatorCustoAcougue(tabela);
  if (!FLinhasDoPasso(m, "SELECT 1 FROM SCRIPTS WHERE SCRIPT = " + TUtilsAtualizaBD::QuotedStr(marca), '|').isEmpty())
    return true;
  m.PIniciaTransacao(1);
  try {
    if (m.FVerificaExiste(QStringLiteral("FATORCONVERSAO"), tabela, tvCampo)) {
      TConsulta q(m.conexao());
      q.setSQL("UPDATE " + tabela + " SET FATORCONVERSAO = FATORCONVERSAO * 100");
      q.ExecSQL();
    }
    TConsulta r(m.conexao());
    r.setSQL(QStringLiteral("INSERT INTO SCRIPTS (SCRIPT) VALUES (:SCRIPT)"));
    r.ParamByName(QStringLiteral("SCRIPT")).setAsString(marca);
    r.ExecSQL();
    m.PConfirmaTransacao(1);
  } catch (const EErro&) {
    try { m.PCancelaTransacao(1); } catch (const EErro&) {}
    throw;
  }
  return true;
}

void c24_fatorAcougue(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  const QString titulo = QStringLiteral("Erro ao atualizar o fator de custo das subdivisões de produtos.");
  try {
    if (!c24_fatorTabela(m, QStringLiteral("SUBDIV_I"))) return;
    if (!c24_fatorTabela(m, QStringLiteral("CADSUBDIVPROD"))) return;
    m.PGravaScript(nome, grava);
  } catch (const EErro& e) {
    m.PReportaErro(titulo, kC24Excecao2 + e.mensagem());
  }
}

void c24_varcorel(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  c24_passo(m, nome, grava, QStringLiteral("Atualiza campos da varcorel"), kC24Excecao2, [&m] {
    m.PAtualizaVarCoRel(QStringLiteral("PedidoC"), QStringLiteral("IdTroca"), QStringLiteral("FRLCOMIS"),
                        QStringLiteral("Cód. Troca"), 10, {}, false, {}, false);
  });
}

void c24_menuGrupoProduto(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  c24_passo(m, nome, grava, QStringLiteral("Erro ao atualizar menu do grupo de produtos;"), kC24Excecao2, [&m] {
    if (!c24_coluna(m, "ACESSOS", "OPCAOMENU")) return;
    m.PExecutaSQL(QStringLiteral("UPDATE ACESSOS SET ACESSOS.OPCAOMENU = 'GRUPROD'  WHERE ACESSOS.OPCAOMENU IN "
                                 "('CDGRUPO', 'CDGRUPOS') "),
                  QStringLiteral("Não foi possível atualizar o menu do grupo de produtos."), true);
  });
}

void c24_descricaoGrade(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  m.PInformaProgresso(nome, 0);
  c24_passo(m, nome, grava, QStringLiteral("Script criando ou atualizando a procedure PDESCRICAOGRADE"), kC24Excecao2,
            [&m] {
              m.PExecutaSQL(FTextoProcedurePDescricaoGrade(),
                            QStringLiteral("Script criando ou atualizando a procedure PDESCRICAOGRADE"), false);
            });
}

} // namespace

QString FMarcaFatorCustoAcougue(const QString& tabela)
{
  return "FATOR CUSTO ACOUGUE " + tabela.toUpper();
}

const QList<TCorrecaoRelease24>& FCorrecoesRelease24()
{
  static const QList<TCorrecaoRelease24> passos = {
    {15, QStringLiteral("ATUALIZANDO PARAMETRO VALIDA ESTOQUE"), c24_validaEstoque},
    {16, QStringLiteral("ATUALIZANDO VALOR DO DESCONTO DE MANGA"), c24_descontoManga},
    {17, QStringLiteral("ATUALIZANDO SCRIPT PRODUTO NEGATIVACAO"), c24_produtoNegativacao},
    {18, QStringLiteral("ATUALIZANDO VALOR TOTAL DO IMPOSTO"), c24_totalImposto},
    {19, QStringLiteral("ATUALIZANDO QTD VIAS DA NF LOTE"), c24_viasNfLote},
    {20, QStringLiteral("ATUALIZANDO ESTADO DO CONTADOR"), c24_estadoContador},
    {21, QStringLiteral("COLUNAS PADRAO PESQUISA ITENS BAIXAR"), c24_pesquisaItensBaixar},
    {22, QStringLiteral("ATUALIZANDO TEMPO SINC. PEDIDOS PDA"), c24_sincPedidosPda},
    {23, QStringLiteral("ATUALIZANDO FATOR DE CUSTO AÇOUGUE"), c24_fatorAcougue},
    {24, QStringLiteral("ATUALIZANDO CAMPOS VARCOREL"), c24_varcorel},
    {25, QStringLiteral("ATUALIZANDO MENU GRUPO PRODUTO"), c24_menuGrupoProduto},
    {26, QStringLiteral("ATUALIZANDO PROCEDURE PDESCRICAOGRADE"), c24_descricaoGrade},
  };
  return passos;
}
