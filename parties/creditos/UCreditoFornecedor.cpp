/*
 * Registers TCreditoFornecedor with the orv layer by pairing each property name with the member
 * that holds its value.
 */
#include "parties/creditos/UCreditoFornecedor.h"

// The compiler checks the member pointers but not the quoted names, so a misspelt name still
// builds. Renaming a member therefore means changing the pointer here, while the text beside it is
// a separate decision. A field added to the class is not part of this registration until it gets
// its own entry.
ORV_REGISTRA(TCreditoFornecedor, orv::prop("Id", &TCreditoFornecedor::Id),
             orv::prop("CodEmpresa", &TCreditoFornecedor::CodEmpresa),
             orv::prop("TipoDocumento", &TCreditoFornecedor::TipoDocumento),
             orv::prop("Documento", &TCreditoFornecedor::Documento),
             orv::prop("CodFornec", &TCreditoFornecedor::CodFornec),
             orv::prop("TipoRegistro", &TCreditoFornecedor::TipoRegistro),
             orv::prop("TipoDocumentoBaixa", &TCreditoFornecedor::TipoDocumentoBaixa),
             orv::prop("DocumentoBaixa", &TCreditoFornecedor::DocumentoBaixa),
             orv::prop("Data_Movimento", &TCreditoFornecedor::Data_Movimento),
             orv::prop("Valor_Movimento", &TCreditoFornecedor::Valor_Movimento),
             orv::prop("Valor_Aproveitado", &TCreditoFornecedor::Valor_Aproveitado),
             orv::prop("Historico", &TCreditoFornecedor::Historico),
             orv::prop("Usuario_Alteracao", &TCreditoFornecedor::Usuario_Alteracao),
             orv::prop("Usuario_Inclusao", &TCreditoFornecedor::Usuario_Inclusao),
             orv::prop("Data_Hora_Inclusao", &TCreditoFornecedor::Data_Hora_Inclusao),
             orv::prop("Form_Origem_Registro", &TCreditoFornecedor::Form_Origem_Registro),
             orv::prop("CodEmpresaOrigem", &TCreditoFornecedor::CodEmpresaOrigem))
