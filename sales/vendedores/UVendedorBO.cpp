#include "sales/vendedores/UVendedorBO.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/bd/UTransacao.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/integracao/UMvInteg.h"
#include "core/bd/UConsultasSomenteLeitura.h"
#include "sales/USqlSales.h"
#include "sales/vendedores/UVendedorRegras.h"
#include <QSet>

namespace vendedor {

using sales_sql::chaveDuplicada;
using sales_sql::executa;
using sales_sql::primeiroTexto;

namespace {

// A code left-filled with zeros to four characters (empty stays empty).
QString codigo4(const QString& c)
{
  const QString t = c.trimmed();
  return t.isEmpty() ? t : FZeroEsquerda(t, kLarguraCodigo);
}

bool existe(TConexaoBanco* conexao, const QString& sql, const QString& codigo)
{
  TConsulta q(conexao);
  q.setSQL(sql);
  q.ParamByName(QStringLiteral("PCODVENDEDOR")).setAsString(codigo);
  q.Open();
  return !q.IsEmpty();
}

// The listing of linked rows as the refusal shows it.
QString listaVinculos(TConexaoBanco* conexao, const QString& sql, const QString& codigo, const QString& titulo)
{
  TConsulta q(conexao);
  q.setSQL(sql);
  q.ParamByName(QStringLiteral("PCODVENDEDOR")).setAsString(codigo);
  q.Open();
  QStringList linhas;
  for (; !q.Eof(); q.Next()) linhas << q.Fields(0).AsString().trimmed();
  if (linhas.isEmpty()) return {};
  return titulo + QStringLiteral("\n\n") + linhas.join(u'\n') +
         QStringLiteral("\n\nOBS: Listagem limitada a 10 registros por vez.");
}

} // namespace

TParametrosVendedor FLeParametros(TConexaoBanco* conexao, const QString& codEmpresa)
{
  TParametrosVendedor p;
  auto coluna = [conexao](const QString& tabela, const QString& campo) -> QString {
    if (!FExisteCampo(conexao, tabela, campo)) return {};
    return primeiroTexto(conexao, QStringLiteral("SELECT %1 FROM %2").arg(campo, tabela));
  };
  p.redeMarketing = coluna(QStringLiteral("PARAPDV"), QStringLiteral("NETWORKMARKETING")) == u"S";
  p.usaPrecoVendedor = coluna(QStringLiteral("PARAPDV"), QStringLiteral("USAPRECODOVENDEDOR")) == u"S";
  p.farmaciaPopular = coluna(QStringLiteral("PARACAD"), QStringLiteral("CONTROLAFARMACIAPOPULAR")) == u"S";
  p.bloqueiaIe = coluna(QStringLiteral("PARACAD"), QStringLiteral("BLOQIEINVCLI")) == u"S";
  const QString cep = coluna(QStringLiteral("PARACAD"), QStringLiteral("BUSCACEPBRASILAPI"));
  p.buscaCepWeb = !cep.isEmpty() && cep != u"0";
  p.soAvisaDocumento = coluna(QStringLiteral("PARAFAT"), QStringLiteral("BLOQUEIACPFCGC")) == u"1";
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("SELECT USAVENDEDOR2, CONTROLAVENDEDORVENDA FROM PARAMDAV WHERE CODEMPRESA = :PCODEMPRESA"));
  q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(codEmpresa);
  q.Open();
  if (!q.IsEmpty()) {
    p.temParamDav = true;
    p.usaVendedor2 = q.Fields(0).AsString().trimmed().toUpper();
    p.controlaVendedorVenda = q.Fields(1).AsInteger();
  }
  return p;
}

TVendedorBO::TVendedorBO(TConexaoBanco* conexao) : m_conexao(conexao) {}

QString TVendedorBO::FProximoCodigo()
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT CODVENDEDOR FROM VENDEND"));
  q.Open();
  QStringList codigos;
  for (; !q.Eof(); q.Next()) codigos << q.Fields(0).AsString();
  return vendedor::FProximoCodigo(codigos);
}

QString TVendedorBO::FIncluir(QVariantMap valores)
{
  // Another workstation may take the same code between the reading and the
  // insert: its primary key refuses ours, and the code is read again.
  for (int tentativa = 0;; ++tentativa) {
    QString codigo;
    try {
      TTransacao transacao(m_conexao);
      codigo = FProximoCodigo();
      valores.insert(QStringLiteral("CODVENDEDOR"), codigo);
      QStringList colunas, marcas;
      for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        colunas << it.key();
        marcas << QStringLiteral(":P") + it.key();
      }
      TConsulta q(m_conexao);
      q.setSQL(QStringLiteral("INSERT INTO VENDEND (%1) VALUES (%2)").arg(colunas.join(u','), marcas.join(u',')));
      for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        q.ParamByName(QStringLiteral("P") + it.key()).setValue(it.value());
      q.ExecSQL();
      PGravaIntegracao(codigo, QStringLiteral("I"));
      transacao.confirmar();
      return codigo;
    } catch (const EBancoDados& e) {
      if (!chaveDuplicada(e) || tentativa >= 20) throw;
    }
  }
}

void TVendedorBO::PAlterar(const QString& codigo, const QVariantMap& valores, bool mantemNiveis)
{
  const QString cod = codigo4(codigo);
  TTransacao transacao(m_conexao);
  QStringList sets;
  QVariantMap parametros;
  for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
    if (it.key() == u"CODVENDEDOR") continue;
    sets << QStringLiteral("%1 = :P%1").arg(it.key());
    parametros.insert(QStringLiteral("P") + it.key(), it.value());
  }
  parametros.insert(QStringLiteral("PCODIGO"), cod);
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("UPDATE VENDEND SET %1 WHERE CODVENDEDOR = :PCODIGO").arg(sets.join(QStringLiteral(", "))));
  for (auto it = parametros.cbegin(); it != parametros.cend(); ++it) q.ParamByName(it.key()).setValue(it.value());
  q.ExecSQL();
  if (q.RowsAffected() == 0) throw EErro(QStringLiteral("O vendedor ") + cod + QStringLiteral(" foi excluído por outro usuário."));
  if (!mantemNiveis)
    executa(m_conexao, QStringLiteral("DELETE FROM COMISSAONIVEL WHERE CODVENDEDOR = :PCODVENDEDOR"),
            {{QStringLiteral("PCODVENDEDOR"), cod}});
  PGravaIntegracao(cod, QStringLiteral("A"));
  if (valores.value(QStringLiteral("ATIVO")).toString() == u"N" && FPossuiPrepostos(cod)) {
    // The prepostos go with their responsible salesperson, each with its integration row.
    TConsulta p(m_conexao);
    p.setSQL(QStringLiteral("SELECT CODVENDEDOR FROM VENDEND WHERE CODVENDEDORRESPONSAVEL = :PCODVENDEDOR "
                            "ORDER BY CODVENDEDOR"));
    p.ParamByName(QStringLiteral("PCODVENDEDOR")).setAsString(cod);
    p.Open();
    QStringList prepostos;
    for (; !p.Eof(); p.Next()) prepostos << p.Fields(0).AsString().trimmed();
    p.Close();
    executa(m_conexao, QStringLiteral("UPDATE VENDEND SET ATIVO = 'N' WHERE CODVENDEDORRESPONSAVEL = :PCODVENDEDOR"),
            {{QStringLiteral("PCODVENDEDOR"), cod}});
    for (const QString& c : prepostos) PGravaIntegracao(c, QStringLiteral("A"));
  }
  transacao.confirmar();
}

QString TVendedorBO::FMotivoVinculos(const QString& codigo)
{
  const QString cod = codigo4(codigo);
  if (FExisteTabela(m_conexao, QStringLiteral("TECNICO"))) {
    const QString tecnicos = listaVinculos(
      m_conexao,
      QStringLiteral("SELECT LIST(NOME, ASCII_CHAR(10)) AS NOMES FROM\n"
                     "(SELECT FIRST 10 CODTECNICO||'-'||NOMETECNICO AS NOME FROM TECNICO\n"
                     "WHERE CODVENDEDOR = :PCODVENDEDOR ORDER BY CODTECNICO)\n"
                     "HAVING COUNT(*) > 0"),
      cod, QStringLiteral("O vendedor não pode ser excluído porque está vinculado ao(s) técnico(s) abaixo:"));
    if (!tecnicos.isEmpty()) return tecnicos;
  }
  return listaVinculos(
    m_conexao,
    QStringLiteral("SELECT LIST(NOME, ASCII_CHAR(10)) AS NOMES FROM\n"
                   "(SELECT FIRST 10 CODCLIENTE||'-'||NOME AS NOME FROM CLIENTE\n"
                   "WHERE CODVENDEND1 = :PCODVENDEDOR ORDER BY CODCLIENTE)\n"
                   "HAVING COUNT(*) > 0"),
    cod, QStringLiteral("O vendedor não pode ser excluído porque está vinculado ao(s) cliente(s) abaixo:"));
}

QStringList TVendedorBO::FMovimentos(const QString& codigo)
{
  const QString cod = codigo4(codigo);
  QStringList tipos;
  if (existe(m_conexao,
             QStringLiteral("SELECT FIRST 1 1 FROM PEDIDOC WHERE CODVENDEDOR = :PCODVENDEDOR"), cod) ||
      existe(m_conexao,
             QStringLiteral("SELECT FIRST 1 1 FROM PEDIDOC WHERE CODVENDEDOR2 = :PCODVENDEDOR "
                            "AND COALESCE(NULLIF(TRIM(FATURADO), ''), 'N') <> 'X'"),
             cod))
    tipos << QStringLiteral("pedido");
  if (existe(m_conexao, QStringLiteral("SELECT FIRST 1 1 FROM ORCCABE WHERE CODVENDEDOR = :PCODVENDEDOR"), cod))
    tipos << QStringLiteral("orçamento");
  if (existe(m_conexao, QStringLiteral("SELECT FIRST 1 1 FROM NFSAIDC WHERE CODVENDEDOR = :PCODVENDEDOR"), cod))
    tipos << QStringLiteral("Nota fiscal");
  return tipos;
}

void TVendedorBO::PExcluir(const QString& codigo)
{
  const QString cod = codigo4(codigo);
  TTransacao transacao(m_conexao);
  // The row is locked first: a document or link written meanwhile by another
  // workstation is seen by the checks below.
  TConsulta trava(m_conexao);
  trava.setSQL(QStringLiteral("SELECT CODVENDEDOR FROM VENDEND WHERE CODVENDEDOR = :PCODVENDEDOR WITH LOCK"));
  trava.ParamByName(QStringLiteral("PCODVENDEDOR")).setAsString(cod);
  trava.Open();
  if (trava.IsEmpty()) throw EErro(QStringLiteral("O vendedor ") + cod + QStringLiteral(" já foi excluído por outro usuário."));
  trava.Close();
  const QString vinculos = FMotivoVinculos(cod);
  if (!vinculos.isEmpty()) throw EErro(vinculos);
  const QStringList movimentos = FMovimentos(cod);
  if (!movimentos.isEmpty())
    throw EErro(QStringLiteral("Processo abortado. Existe(m) ") + movimentos.join(QStringLiteral(", ")) +
                QStringLiteral(" para este vendedor."));
  PGravaIntegracao(cod, QStringLiteral("E"));
  executa(m_conexao, QStringLiteral("DELETE FROM COMISSAONIVEL WHERE CODVENDEDOR = :PCODVENDEDOR"),
          {{QStringLiteral("PCODVENDEDOR"), cod}});
  executa(m_conexao, QStringLiteral("DELETE FROM VENDEND WHERE CODVENDEDOR = :PCODVENDEDOR"),
          {{QStringLiteral("PCODVENDEDOR"), cod}});
  transacao.confirmar();
}

void TVendedorBO::PDesativar(const QString& codigo)
{
  const QString cod = codigo4(codigo);
  TTransacao transacao(m_conexao);
  executa(m_conexao, QStringLiteral("UPDATE VENDEND SET ATIVO = 'N' WHERE CODVENDEDOR = :PCODVENDEDOR"),
          {{QStringLiteral("PCODVENDEDOR"), cod}});
  PGravaIntegracao(cod, QStringLiteral("A"));
  transacao.confirmar();
}

bool TVendedorBO::FCadeiaAceita(const QString& supervisor, const QString& proprio)
{
  const QString alvo = codigo4(proprio);
  QString atual = codigo4(supervisor);
  QSet<QString> vistos;
  while (!atual.isEmpty() && !vistos.contains(atual)) {
    vistos.insert(atual);
    const QString acima =
      codigo4(primeiroTexto(m_conexao, QStringLiteral("SELECT CODSUPERVISOR FROM VENDEND WHERE CODVENDEDOR = :PCODVENDEDOR"),
                            {{QStringLiteral("PCODVENDEDOR"), atual}}));
    if (acima.isEmpty()) return true;
    if (!alvo.isEmpty() && acima == alvo) return false;
    atual = acima;
  }
  // A loop that does not pass through the salesperson being saved.
  return true;
}

TPrepostoLinks TVendedorBO::FLinksDisponiveis(const QString& responsavel, const QString& proprio)
{
  TPrepostoLinks r;
  const QString resp = codigo4(responsavel);
  if (resp.isEmpty()) return r;
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT NOME, LINKSFORCAVENDAPREPOSTOS FROM VENDEND WHERE CODVENDEDOR = :PCODVENDEDOR"));
  q.ParamByName(QStringLiteral("PCODVENDEDOR")).setAsString(resp);
  q.Open();
  if (q.IsEmpty()) return r;
  r.nomeResponsavel = q.Fields(0).AsString().trimmed();
  const QString links = FSomenteNumeros(q.Fields(1).AsString());
  if (links.isEmpty()) return r;
  TConsulta c(m_conexao);
  c.setSQL(QStringLiteral("SELECT COUNT(*) AS PREPOSTO FROM VENDEND WHERE CODVENDEDOR <> :PPROPRIO "
                          "AND CODVENDEDORRESPONSAVEL = :PRESPONSAVEL"));
  c.ParamByName(QStringLiteral("PPROPRIO")).setAsString(codigo4(proprio));
  c.ParamByName(QStringLiteral("PRESPONSAVEL")).setAsString(resp);
  c.Open();
  r.disponivel = c.Fields(0).AsInteger() != links.toInt();
  return r;
}

bool TVendedorBO::FPossuiPrepostos(const QString& codigo)
{
  return existe(m_conexao, QStringLiteral("SELECT FIRST 1 1 FROM VENDEND WHERE CODVENDEDORRESPONSAVEL = :PCODVENDEDOR"),
                codigo4(codigo));
}

QList<QPair<int, TNivelComissao>> TVendedorBO::FNiveis(const QString& codigo)
{
  QList<QPair<int, TNivelComissao>> r;
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT COMISSAOVALOR, COMISSAOPERCENTUAL, NIVEL FROM COMISSAONIVEL "
                          "WHERE CODVENDEDOR = :PCodVendedor ORDER BY NIVEL"));
  q.ParamByName(QStringLiteral("PCodVendedor")).setAsString(codigo.left(kLarguraCodigo));
  q.Open();
  for (; !q.Eof(); q.Next()) r.append({q.Fields(2).AsInteger(), {q.Fields(0).AsFloat(), q.Fields(1).AsFloat()}});
  return r;
}

int TVendedorBO::FQuantidadeNiveis(const QString& codigo)
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT COUNT(CODVENDEDOR) AS QUANTIDADE FROM COMISSAONIVEL WHERE CODVENDEDOR = :PCODVENDEDOR"));
  q.ParamByName(QStringLiteral("PCODVENDEDOR")).setAsString(codigo4(codigo));
  q.Open();
  return q.Fields(0).AsInteger();
}

void TVendedorBO::PGravaNiveis(const QString& codigo, const QList<TNivelComissao>& niveis)
{
  const QString cod = codigo.trimmed().left(kLarguraCodigo);
  if (cod.isEmpty()) return;
  TTransacao transacao(m_conexao);
  executa(m_conexao, QStringLiteral("DELETE FROM COMISSAONIVEL WHERE CODVENDEDOR = :PCODVENDEDOR"),
          {{QStringLiteral("PCODVENDEDOR"), cod}});
  for (int i = 0; i < niveis.size(); ++i)
    executa(m_conexao,
            QStringLiteral("INSERT INTO COMISSAONIVEL (CODVENDEDOR, NIVEL, COMISSAOVALOR, COMISSAOPERCENTUAL) "
                           "VALUES (:PCodVendedor, :PNivel, :PComissaoValor, :PComissaoPercentual)"),
            {{QStringLiteral("PCodVendedor"), cod},
             {QStringLiteral("PNivel"), i + 1},
             {QStringLiteral("PComissaoValor"), niveis[i].valor},
             {QStringLiteral("PComissaoPercentual"), niveis[i].percentual}});
  transacao.confirmar();
}

void TVendedorBO::PExcluiNiveis(const QString& codigo)
{
  const QString cod = codigo4(codigo);
  TTransacao transacao(m_conexao);
  executa(m_conexao, QStringLiteral("DELETE FROM COMISSAONIVEL WHERE CODVENDEDOR = :PCODVENDEDOR"),
          {{QStringLiteral("PCODVENDEDOR"), cod}});
  transacao.confirmar();
}

QString TVendedorBO::FTipoGravado(const QString& codigo)
{
  return primeiroTexto(m_conexao, QStringLiteral("SELECT TIPOVENDEDOR FROM VENDEND WHERE CODVENDEDOR = :PCODVENDEDOR"),
                       {{QStringLiteral("PCODVENDEDOR"), codigo4(codigo)}});
}

void TVendedorBO::PGravaIntegracao(const QString& codigo, const QString& acao)
{
  if (!IntegracaoAtiva) return;
  // The whole row, in the table's order, but the passwords (the transfer
  // and Farmácia Popular ones): the queue is read outside, they go empty.
  QStringList colunas;
  {
    TConsulta c(m_conexao);
    c.setSQL(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'VENDEND' "
                            "ORDER BY RDB$FIELD_POSITION"));
    for (c.Open(); !c.Eof(); c.Next()) {
      const QString nome = c.Fields(0).AsString();
      colunas << (FColunaSecreta(nome) ? QStringLiteral("CAST(NULL AS VARCHAR(8)) AS %1").arg(nome) : nome);
    }
  }
  TConsulta linha(m_conexao);
  linha.setSQL(QStringLiteral("SELECT %1 FROM VENDEND WHERE CODVENDEDOR = :PCODVENDEDOR").arg(colunas.join(u',')));
  linha.ParamByName(QStringLiteral("PCODVENDEDOR")).setAsString(codigo);
  linha.Open();
  PGravaMvInteg(QStringLiteral("Vendend"), codigo, acao, linha, QStringLiteral("Vendend"), m_conexao);
}

} // namespace vendedor
