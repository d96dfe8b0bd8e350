#include "parties/fornecedores/UConfigColunasListagem.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"

QList<TItemColunaListagem> FLeColunasListagem(TConexaoBanco* conexao, const QString& nomeForm)
{
  TConsulta q(conexao);
  q.SQL() << QStringLiteral("SELECT ORDPAD, TABELA, CAMPO, NOMEFORM, DESCRICAO, PADRAO FROM VARCOREL")
          << QStringLiteral("WHERE NOMEFORM = :PNOMEFORM") << QStringLiteral("ORDER BY ORDEM, ORDPAD");
  q.ParamByName(QStringLiteral("PNOMEFORM")).setAsString(nomeForm.toUpper());
  q.Open();
  QList<TItemColunaListagem> r;
  for (; !q.Eof(); q.Next())
    r.append({q.FieldByName("ORDPAD").AsInteger(), q.FieldByName("TABELA").AsString(),
              q.FieldByName("CAMPO").AsString(), q.FieldByName("NOMEFORM").AsString(),
              q.FieldByName("DESCRICAO").AsString(), q.FieldByName("PADRAO").AsString()});
  return r;
}

void PGravaColunasListagem(TConexaoBanco* conexao, const QList<TItemColunaListagem>& itens,
                           const QList<int>& escolhidos, bool definirPadrao)
{
  TTransacao t(conexao);
  TConsulta u(conexao);
  u.SQL() << QStringLiteral("UPDATE VARCOREL SET ORDEM = :PORDEM, SELECIONADO = :PSEL")
          << (definirPadrao ? QStringLiteral(", ORDPAD = :PORDEM, PADRAO = :PSEL") : QString())
          << QStringLiteral("WHERE ORDPAD = :PORDPAD AND TABELA = :PTABELA AND CAMPO = :PCAMPO")
          << QStringLiteral("AND NOMEFORM = :PNOMEFORM");
  auto grava = [&](const TItemColunaListagem& item, int ordem, const QString& marca) {
    u.ParamByName(QStringLiteral("PORDEM")).setAsInteger(ordem);
    u.ParamByName(QStringLiteral("PSEL")).setAsString(marca);
    u.ParamByName(QStringLiteral("PORDPAD")).setAsInteger(item.OrdPad);
    u.ParamByName(QStringLiteral("PTABELA")).setAsString(item.Tabela);
    u.ParamByName(QStringLiteral("PCAMPO")).setAsString(item.Campo);
    u.ParamByName(QStringLiteral("PNOMEFORM")).setAsString(item.NomeForm);
    u.ExecSQL();
    if (u.RowsAffected() != 1)
      throw EErro(QStringLiteral("A coluna \"%1\" da configuração foi alterada ou excluída por outro usuário.\r"
                                 "Abra a configuração novamente.")
                    .arg(item.Descricao));
  };
  for (int i = 0; i < escolhidos.size(); ++i) grava(itens.at(escolhidos[i]), i, QStringLiteral("S"));
  for (int i = 0; i < itens.size(); ++i)
    if (!escolhidos.contains(i)) grava(itens.at(i), 999, QStringLiteral("N"));
  t.confirmar();
}
