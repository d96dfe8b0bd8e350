/*
 * Resets and loads a carrier. The constructor calls Limpar, so a new object starts blank; Buscar
 * then selects the row of one code and copies it over that blank state. Fields are read by column
 * name, so their order in the SELECT is free, but a field needs both its column in that list and
 * its line in the copy.
 */
#include "commerce/orders/UTranspt.h"
#include "core/bd/UConsulta.h"
#include "params/ULiteralSQL.h"

void TTranspt::Limpar()
{
  // Walks pointers to the text members, so a text added to the class has to be added to this list
  // too, or Limpar leaves its old value in place.
  for (QString* t : {&Codtranspt, &Nome, &Codemfornece, &Cadfornecedor, &Pessoa_fj, &Cgccpf, &Inscest, &Inscmunicipal,
                     &Endereco, &Numero, &Bairro, &Codcidade, &Estado, &Cep, &Contato, &Fone, &Fax, &Email, &Homepage,
                     &Localatuacao, &Refcomercial, &Placa, &Transporteproprio, &Observacao, &Integraecom})
    t->clear();
  Idtransptecom = 0;
}

std::unique_ptr<TTranspt> TTransptDao::Buscar(const QString& codTranspt)
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral(
    "Select Transpt.Codtranspt, Transpt.Nome, Transpt.Codemfornece, Transpt.Bairro, Transpt.Cadfornecedor, Transpt.Cep, "
    "Transpt.Cgccpf, Transpt.Codcidade, Transpt.Contato, Transpt.Endereco, Transpt.Estado, Transpt.Fax, Transpt.Fone, "
    "Transpt.Inscest, Transpt.Localatuacao, Transpt.Pessoa_fj, Transpt.Refcomercial, Transpt.Email, Transpt.Homepage, "
    "Transpt.Placa, Transpt.Inscmunicipal, Transpt.Transporteproprio, Transpt.Observacao, Transpt.Idtransptecom, "
    "Transpt.Integraecom, Transpt.Numero From Transpt Where CODTRANSPT = ") +
           FParametroTextoSQL(QStringLiteral("CODTRANSPT")));
  q.ParamByName(QStringLiteral("CODTRANSPT")).setAsString(codTranspt);
  q.Open();
  // Leaves before an object is made, so an unknown code gives null and not a blank carrier.
  if (q.IsEmpty()) return nullptr;
  auto t = std::make_unique<TTranspt>();
  const auto texto = [&](const char* c) { return q.FieldByName(QLatin1String(c)).AsString(); };
  t->Codtranspt = texto("CODTRANSPT");
  t->Nome = texto("NOME");
  t->Codemfornece = texto("CODEMFORNECE");
  t->Bairro = texto("BAIRRO");
  t->Cadfornecedor = texto("CADFORNECEDOR");
  t->Cep = texto("CEP");
  t->Cgccpf = texto("CGCCPF");
  t->Codcidade = texto("CODCIDADE");
  t->Contato = texto("CONTATO");
  t->Endereco = texto("ENDERECO");
  t->Estado = texto("ESTADO");
  t->Fax = texto("FAX");
  t->Fone = texto("FONE");
  t->Inscest = texto("INSCEST");
  t->Localatuacao = texto("LOCALATUACAO");
  t->Pessoa_fj = texto("PESSOA_FJ");
  t->Refcomercial = texto("REFCOMERCIAL");
  t->Email = texto("EMAIL");
  t->Homepage = texto("HOMEPAGE");
  t->Placa = texto("PLACA");
  t->Inscmunicipal = texto("INSCMUNICIPAL");
  t->Transporteproprio = texto("TRANSPORTEPROPRIO");
  t->Observacao = texto("OBSERVACAO");
  // The one integer of the row, so it does not go through the text reader.
  t->Idtransptecom = q.FieldByName(QStringLiteral("IDTRANSPTECOM")).AsInteger();
  t->Integraecom = texto("INTEGRAECOM");
  t->Numero = texto("NUMERO");
  return t;
}
