/*
 * Loads one sale type by its code: the statement is put together in pieces, the code is bound, and
 * the first row is copied by column name through the setters of a new object. A null pointer means
 * that no row matched; otherwise the caller owns the object.
 */
#include "commerce/orders/UTipovendaDao.h"
#include "commerce/orders/UTipovenda.h"
#include "core/bd/UConsulta.h"
#include "params/ULiteralSQL.h"

std::unique_ptr<TTipovenda> TTipovendaDao::Buscar(const QString& codTvenda, bool somenteAtivo)
{
  TConsulta q(FConexao);
  q.SQL().Add("Select * From Tipovenda Where CODTVENDA = " + FParametroTextoSQL(QStringLiteral("CODTVENDA")) + " ");
  // With this piece the statement itself names ATIVO, so it needs a table that has the column.
  if (somenteAtivo) q.SQL().Add(QStringLiteral(" And Ativo = 1"));
  q.ParamByName(QStringLiteral("CODTVENDA")).setAsString(codTvenda);
  q.Open();
  if (q.IsEmpty()) return nullptr;
  const auto texto = [&](const char* c) { return q.FieldByName(QLatin1String(c)).AsString(); };
  const auto inteiro = [&](const char* c) { return q.FieldByName(QLatin1String(c)).AsInteger(); };
  const auto real = [&](const char* c) { return q.FieldByName(QLatin1String(c)).AsFloat(); };
  auto t = std::make_unique<TTipovenda>();
  t->SetCodtvenda(texto("CODTVENDA"));
  t->SetDescricao(texto("DESCRICAO"));
  t->SetVendaavista(texto("VENDAAVISTA"));
  t->SetBrinde(texto("BRINDE"));
  t->SetValidaprazoconvenio(texto("VALIDAPRAZOCONVENIO"));
  t->SetValidaprazofinanceira(texto("VALIDAPRAZOFINANCEIRA"));
  t->SetUsarpreco(inteiro("USARPRECO"));
  t->SetMesesDescontoProgressivo(inteiro("MESESDESCONTOPROGRESSIVO"));
  t->SetIncidePrecoPromocional(inteiro("INCIDEPRECOPROMOCIONAL"));
  t->SetDesconsidera_Preco_Promocional(inteiro("DESCONSIDERA_PRECO_PROMOCIONAL"));
  t->SetDescperc(real("DESCPERC"));
  t->SetComissaovlr(real("COMISSAOVLR"));
  t->SetAcrescimoperc(real("ACRESCIMOPERC"));
  t->SetPerc_lucro_p1(real("PERC_LUCRO_P1"));
  t->SetPerc_lucro_p2(real("PERC_LUCRO_P2"));
  t->SetPerc_lucro_p3(real("PERC_LUCRO_P3"));
  t->SetPerc_lucro_p4(real("PERC_LUCRO_P4"));
  // Just the value 1 turns the flag on; 0 or 2 would read as false.
  t->SetUsaDescontoProgressivo(inteiro("USADESCONTOPROGRESSIVO") == 1);
  // Select * returns whatever columns the table has, so these last two are looked up first, and
  // the setter is skipped when FindField gives null.
  if (const TCampo* c = q.FindField(QStringLiteral("MOSTRADESCONTOACRESCIMO"))) t->SetMostraDescontoAcrescimo(c->AsInteger());
  if (const TCampo* c = q.FindField(QStringLiteral("ATIVO"))) t->SetAtivo(c->AsInteger());
  return t;
}
